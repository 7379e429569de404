# Sources of a folder are picked up by globbing so that adding a class needs no build edit.
function(tarn_sources out)
  set(files)
  foreach(dir IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp
      ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# One test executable per test folder. ctest runs each binary whole, in one process, its tests shuffled with a seed
# it prints (tests/support/run-binary.sh): a binary puts process-wide state back after each test. With
# TARN_TEST_EACH every test is a ctest test of its own, in a process of its own, for running one test by name
# (ctest -R 'Suite.Test').
option(TARN_TEST_EACH "One ctest test (and process) per test instead of one per binary" OFF)
function(tarn_test_folder name dir)
  file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
  if(NOT found)
    return()
  endif()
  add_executable(${name} ${found})
  target_link_libraries(${name} PRIVATE testsupport ${ARGN})
  # The process-wide state of the libraries it links goes back after every test (tests/support/ProcessState.h);
  # their keepers register themselves, so they are compiled into the executable.
  if("app" IN_LIST ARGN)
    target_sources(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/support/core/CoreState.cpp
                                   ${CMAKE_CURRENT_SOURCE_DIR}/support/app/AppState.cpp)
  elseif("core" IN_LIST ARGN)
    target_sources(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/support/core/CoreState.cpp)
  endif()
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
  tarn_precompile_reuse(${name} testsupport)
  if(TARN_TEST_EACH)
    gtest_discover_tests(${name}
      DISCOVERY_TIMEOUT 60
      PROPERTIES TIMEOUT 120 ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS each)
  else()
    add_test(NAME ${name} COMMAND ${CMAKE_SOURCE_DIR}/tests/support/run-binary.sh $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES TIMEOUT 1800 ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS whole)
  endif()
endfunction()

# Qt's headers take most of the parse time of a file; they are precompiled once per target (GCC refuses a
# precompiled header made with another target's <name>_EXPORTS, so REUSE_FROM serves only targets whose flags match).
option(TARN_PCH "Precompile the Qt and standard headers" ON)
# ccache compiles past a precompiled header uncached unless told that its macros and time stamps may be trusted.
if(TARN_PCH AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  string(REPLACE "," ";" sloppiness "$ENV{CCACHE_SLOPPINESS}")
  list(APPEND sloppiness pch_defines time_macros include_file_mtime include_file_ctime)
  list(REMOVE_ITEM sloppiness "")
  list(REMOVE_DUPLICATES sloppiness)
  string(REPLACE ";" "," sloppiness "${sloppiness}")
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=${sloppiness} ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()
set(TARN_PCH_HEADERS
  <algorithm> <functional> <memory> <optional>
  <QByteArray> <QColor> <QDateTime> <QDebug> <QEvent> <QHash> <QList> <QMap> <QObject> <QPointer>
  <QString> <QStringList> <QUrl> <QVariant> <QVariantMap>
  <QBoxLayout> <QLabel> <QMouseEvent> <QPainter> <QScrollArea> <QTimer> <QWidget>)
function(tarn_precompile target)
  if(TARN_PCH)
    target_precompile_headers(${target} PRIVATE ${TARN_PCH_HEADERS} ${ARGN})
  endif()
endfunction()
function(tarn_precompile_reuse target from)
  if(TARN_PCH)
    target_precompile_headers(${target} REUSE_FROM ${from})
  endif()
endfunction()
