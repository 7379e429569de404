/*
 * Checks the program's file layer: the home, Library and Documents folders under TARN_HOME,
 * resource and picture lookup through Resources, property lists written, read and parsed through
 * PropertyList, and the owner-only permissions that Files gives every folder it makes and every
 * file it writes. Lookups that find nothing give an empty path or an invalid QVariant rather than
 * failing. The permission tests point TARN_HOME at a fresh folder through fd::Settings and then
 * check every file that user defaults, cookies and a cache entry leave there.
 */
#include "platform/foundation/Files.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Resources.h"
#include "platform/foundation/CookieStore.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QNetworkCookie>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#include <sys/stat.h>

using fd::Files;
using fd::PropertyList;
using fd::Resources;

TEST(Files, HomeAndLibraryAreUnderTarnHome)
{
    const QString home = qEnvironmentVariable("TARN_HOME");
    // cleanPath is used so that a trailing slash or doubled separator in TARN_HOME does not change
    // the comparison.
    EXPECT_EQ(Files::homeDir(), QDir::cleanPath(home));
    EXPECT_EQ(Files::libraryDir(), QDir(home).filePath("Library"));
    EXPECT_TRUE(QFileInfo(Files::libraryDir()).isDir());
    EXPECT_TRUE(QFileInfo(Files::documentsDir()).isDir());
}

TEST(Files, MissingResourcesAndPicturesGiveEmptyPaths)
{
    EXPECT_EQ(Resources::path("no/such/file.txt"), "");
    // A name that climbs out of the resources with ".." also gives an empty path.
    EXPECT_EQ(Resources::path("../etc/passwd"), "");
    EXPECT_EQ(Resources::imagePath("no_such_picture", "TNModule.bundle"), "");
    // An empty picture name gives an empty path instead of matching some file.
    EXPECT_EQ(Resources::imagePath(""), "");
}

TEST(Files, PicturesAreFoundByNameWithOrWithoutExtensionAndScale)
{
    // The navigation bar picture ships as a "@2x" drawing only.
    struct Case { const char *name; const char *bundle; const char *path; };
    // Each name, with or without extension and "@2x", resolves to the one shipped drawing; btn_del
    // is found in ":/images" even though a bundle is named; a name differing only in case finds
    // nothing; a JPEG and a PNG of the same stem stay apart, and a bare stem gives the PNG.
    const Case cases[] = {
        {"topbar.png", "", ":/images/topbar@2x.png"},
        {"topbar", "", ":/images/topbar@2x.png"},
        {"topbar@2x.png", "", ":/images/topbar@2x.png"},
        {"topbar@2x", "", ":/images/topbar@2x.png"},
        {"btn_del", "TNModule.bundle", ":/images/btn_del@2x.png"}, // the common folder comes first
        {"Topbar.png", "", ""},                                      // names are exact
        {"01.jpg", "", ":/images/01@2x.jpg"},                        // a JPEG keeps its extension
        {"01.png", "", ":/images/01@2x.png"},                        // and is not the PNG of the same stem
        {"01", "", ":/images/01@2x.png"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Resources::imagePath(c.name, c.bundle), QString(c.path)) << c.name;
    // A plain resource path that names the bundle folder resolves to that folder's file under
    // ":/".
    EXPECT_EQ(Resources::path("TNModule.bundle/btn_del@2x.png"), ":/TNModule.bundle/btn_del@2x.png");
}

TEST(Files, PropertyListInLibraryWinsAndRoundTrips)
{
    // The values cover strings, a nested list and map, an integer, a bool, a double and raw bytes,
    // so each type's round trip through XML is checked.
    const QVariantList provinces{
        QVariantMap{{"name", "浙江"}, {"cities", QVariantList{QVariantMap{{"name", "杭州"}, {"id", 330100}}}}},
        QVariantMap{{"name", "北京"}, {"directCity", true}, {"ratio", 0.5}, {"blob", QByteArray("\x01\x02", 2)}}};
    const QByteArray xml = PropertyList::xml(provinces);
    ASSERT_TRUE(xml.startsWith("<?xml")) << xml.constData();
    // Written into Library, the file must be the one that path() and read() pick for "Address".
    ASSERT_TRUE(Files::writeAtomically(QDir(Files::libraryDir()).filePath("Address.plist"), xml));

    EXPECT_EQ(PropertyList::path("Address"), QDir(Files::libraryDir()).filePath("Address.plist"));
    const QVariant back = PropertyList::read("Address");
    ASSERT_EQ(back.typeId(), QMetaType::QVariantList);
    const QVariantList list = back.toList();
    ASSERT_EQ(list.size(), 2);
    const QVariantMap zj = list[0].toMap();
    EXPECT_EQ(zj["name"].toString(), "浙江");
    EXPECT_EQ(zj["cities"].toList()[0].toMap()["id"].toLongLong(), 330100);
    const QVariantMap bj = list[1].toMap();
    EXPECT_TRUE(bj["directCity"].toBool());
    // The bool must come back as a bool, not as an integer that merely converts to true.
    EXPECT_EQ(bj["directCity"].typeId(), QMetaType::Bool);
    EXPECT_DOUBLE_EQ(bj["ratio"].toDouble(), 0.5);
    EXPECT_EQ(bj["blob"].toByteArray(), QByteArray("\x01\x02", 2));
}

TEST(Files, PropertyListParsingRejectsOtherText)
{
    EXPECT_FALSE(PropertyList::parse("this is not a property list").isValid());
    // Empty input is rejected just like text that is no property list.
    EXPECT_FALSE(PropertyList::parse({}).isValid());
    QFile f(QDir(Files::libraryDir()).filePath("CityList.plist"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("garbage");
    f.close();
    // A file that exists but does not parse gives an invalid QVariant, the same as a list that
    // does not exist.
    EXPECT_FALSE(PropertyList::read("CityList").isValid());
    EXPECT_FALSE(PropertyList::read("NoSuchList").isValid());
    // A name that climbs out of Library with ".." gets no path at all.
    EXPECT_EQ(PropertyList::path("../UserDefaults"), "");
    // An invalid QVariant has no XML form, so the result is empty.
    EXPECT_TRUE(PropertyList::xml(QVariant()).isEmpty());
}

TEST(Files, PropertyListReadsDatesAndBinaryForm)
{
    const QByteArray xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\"><dict><key>when</key><date>2016-05-01T08:00:00Z</date>"
        "<key>n</key><integer>-3</integer><key>s</key><string>a&amp;b</string></dict></plist>\n";
    // The XML form carries a date, a negative integer and a string with an escaped ampersand.
    const QVariantMap m = PropertyList::parse(xml).toMap();
    // Both sides are compared in UTC, so the local time zone of the test machine does not matter.
    EXPECT_EQ(m["when"].toDateTime().toUTC(), QDateTime(QDate(2016, 5, 1), QTime(8, 0), Qt::UTC));
    EXPECT_EQ(m["n"].toLongLong(), -3);
    EXPECT_EQ(m["s"].toString(), "a&b");

    // A minimal binary list: bplist00 holding the array ["ab"].
    const QByteArray binary = QByteArray::fromHex("62706c6973743030a101526162"
                                                  "080a"
                                                  "000000000000010100000000000000020000000000000000000000000000000d");
    const QVariant parsed = PropertyList::parse(binary);
    // The same parse() accepts the binary form; only the parsed value is checked.
    EXPECT_EQ(parsed.toList(), QVariantList{"ab"});
}

TEST(Files, HomeIsMadeOwnerOnlyAndEveryFileIsWrittenOwnerOnly)
{
    // A home folder the program makes itself (the test's own one exists already).
    const QString home = QDir(qEnvironmentVariable("TARN_HOME")).filePath("fresh/home");
    // Pointing TARN_HOME at a folder that does not exist yet makes Files create the home itself,
    // with the mode under test.
    fd::Settings::set("TARN_HOME", home.toUtf8());
    const auto ownerOnlyDir = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    const auto ownerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const auto modeOf = [](const QString &path) {
        // Only the bits that the owner, group and others have (Qt also reports the "user" bits).
        return QFileInfo(path).permissions()
               & (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                  | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                  | QFileDevice::WriteOther | QFileDevice::ExeOther);
    };
    EXPECT_EQ(Files::homeDir(), home);
    // Owner read, write and search only; group and others get nothing.
    EXPECT_EQ(modeOf(home), ownerOnlyDir);
    EXPECT_EQ(modeOf(Files::libraryDir()), ownerOnlyDir);
    EXPECT_EQ(modeOf(Files::cachesDir()), ownerOnlyDir);

    // User defaults, cookies and a cache entry, in their files of this home (the process's own stores may have
    // been made in another home by an earlier test).
    fd::UserDefaults defaults(QDir(home).filePath("UserDefaults.json"));
    defaults.setValue("k", "v");
    ASSERT_TRUE(defaults.synchronize());
    auto cookieStore = std::make_unique<fd::CookieStore>(QDir(home).filePath("Cookies.json"));
    fd::CookieStore *cookies = cookieStore.get();
    QNetworkCookie cookie("t", "abc");
    cookie.setExpirationDate(QDateTime::currentDateTimeUtc().addDays(1));
    ASSERT_TRUE(cookies->setCookie(cookie, QUrl("http://127.0.0.1:8686/")));
    ASSERT_TRUE(cookies->save());
    const QString cached = QDir(Files::cachesDir()).filePath("images/entry");
    ASSERT_TRUE(Files::writeAtomically(cached, "bytes"));

    int files = 0;
    // Walks every file below the new home, hidden ones and those in subfolders included, and
    // requires owner read and write only on each.
    QDirIterator it(home, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        ++files;
        EXPECT_EQ(modeOf(path), ownerOnlyFile) << path.toStdString();
    }
    // At least the defaults file, the cookie file and the cache entry must have been found.
    EXPECT_GE(files, 3);

    // A file that others could read before is owner-only after the next write.
    QFile::setPermissions(cached, ownerOnlyFile | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // Rewriting replaces the file, and the new file gets owner-only permissions again whatever the
    // old one had.
    ASSERT_TRUE(Files::writeAtomically(cached, "newer"));
    EXPECT_EQ(modeOf(cached), ownerOnlyFile);
}

TEST(Files, MadeFoldersAreOwnerOnlyAtEveryLevel)
{
    // Reads the raw permission bits with stat, or -1 when the path cannot be examined.
    const auto modeOf = [](const QString &path) {
        struct stat info {};
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
    };
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const QString deep = base.filePath("a/b/c");
    // Given with a trailing slash, makeDir returns the path without it and creates every missing
    // level.
    EXPECT_EQ(Files::makeDir(deep + "/"), deep);
    for (const QString &level : {base.filePath("a"), base.filePath("a/b"), deep})
        EXPECT_EQ(modeOf(level), 0700) << level.toStdString();
    // A folder an earlier version left open to others is closed.
    const QString open = base.filePath("open");
    ASSERT_TRUE(QDir().mkdir(open));
    ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 0755), 0);
    // An existing folder is returned as it is, but its permissions are narrowed to the owner.
    EXPECT_EQ(Files::makeDir(open), open);
    EXPECT_EQ(modeOf(open), 0700);
    // A file where the folder should be is no folder.
    ASSERT_TRUE(Files::writeAtomically(base.filePath("file"), "x"));
    // A file already at the path makes makeDir give an empty string instead of a folder.
    EXPECT_EQ(Files::makeDir(base.filePath("file")), QString());
}
