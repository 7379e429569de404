// The message operations on the overlay (look, touch modes, display time, replacement) and the small utilities.
#include "platform/foundation/Clock.h"
#include "ui/TNUIUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/foundation/Files.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/Label.h"
#include "platform/ui/MessageOverlay.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "support/TestSupport.h"
#include "support/UiDriver.h"
#include "ui/TNHomeSeparatorCell.h"

using tk::MessageOverlay;
namespace ui = tarn::test::ui;

namespace {

// A key window whose screen has one button; the overlay covers this window.
struct Screen
{
    tk::Window window;
    tk::ViewController *root = new tk::ViewController;
    tk::Button *button = nullptr;
    // Counts how many times the button fired, through its target lambda.
    int taps = 0;

    Screen()
    {
        auto *layout = new QVBoxLayout(root->view());
        button = new tk::Button(tk::Button::Type::System, root->view());
        button->setObjectName(QStringLiteral("beneath"));
        button->setTitle(QStringLiteral("下一步"));
        // The fixed height of 200 keeps the button's centre well inside it, for the clicks sent to
        // the centre.
        button->setFixedHeight(200);
        layout->addWidget(button);
        button->addTarget(root, [this] { ++taps; });
        window.setRootViewController(root);
        // The window is sized to the screen bounds, so the overlay hosted on it covers the whole
        // screen.
        window.resize(tk::Screen::bounds());
        window.makeKeyAndVisible();
        MessageOverlay::setHostWindow(&window);
        // Clears any message left by an earlier test, so each test starts with the overlay hidden.
        TNUIUtils::hideMsg();
    }
    ~Screen()
    {
        TNUIUtils::hideMsg();
        MessageOverlay::setHostWindow(nullptr);
    }
    // A real click at the button's centre, delivered to whatever widget is on top there.
    void tapThroughWindow()
    {
        // The point is taken in window coordinates, and childAt returns the topmost widget there:
        // the overlay when it catches touches, otherwise the button. That is how this click checks
        // whether taps pass through.
        const QPoint p = button->mapTo(&window, button->rect().center());
        QWidget *target = window.childAt(p);
        ASSERT_NE(target, nullptr);
        // The point is mapped back into the coordinates of the widget that gets the click.
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&window, p));
    }
};

MessageOverlay *overlay() { return MessageOverlay::shared(); }

} // namespace

TEST(TNUIUtilsTest, OverlayIsDarkWithTwoSecondMinimumFromTheStart)
{
    // Nothing in this test sets them: the test main's start hook did, as main does.
    EXPECT_EQ(MessageOverlay::defaultStyle(), MessageOverlay::Style::Dark);
    EXPECT_DOUBLE_EQ(MessageOverlay::minimumDismissTimeInterval(), 2.0);
    Screen screen;
    TNUIUtils::showErrorMsg(QStringLiteral("请输入手机号码"));
    EXPECT_EQ(overlay()->style(), MessageOverlay::Style::Dark);
}

TEST(TNUIUtilsTest, EachMessageShowsItsKindTouchModeAndHiding)
{
    Screen screen;
    using Show = void (*)(const QString &);
    const struct
    {
        const char *name;
        Show show;
        MessageOverlay::Kind kind;
        // catches says whether the overlay swallows the tap meant for the button; hidesItself says
        // whether a hide timer is pending, seen as remainingMs > 0.
        bool catches;
        bool hidesItself;
    } cases[] = {
        {"info", [](const QString &text) { TNUIUtils::showInfoMsg(text); }, MessageOverlay::Kind::Info, false, false},
        {"status", &TNUIUtils::showStatusMsg, MessageOverlay::Kind::Info, true, false},
        {"error", &TNUIUtils::showErrorMsg, MessageOverlay::Kind::Error, false, true},
        {"success", &TNUIUtils::showSuccessMsg, MessageOverlay::Kind::Success, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Taps are counted per case as a difference, since the Screen persists across cases.
        const int before = screen.taps;
        c.show(QStringLiteral("加载中..."));
        EXPECT_TRUE(overlay()->isVisible());
        EXPECT_EQ(overlay()->kind(), c.kind);
        EXPECT_EQ(overlay()->text(), "加载中...");
        EXPECT_EQ(overlay()->catchesTouches(), c.catches);
        EXPECT_EQ(overlay()->remainingMs() > 0, c.hidesItself);
        screen.tapThroughWindow();
        // The count rises by 0 when the overlay caught the click and by 1 when it passed through
        // to the button.
        EXPECT_EQ(screen.taps - before, c.catches ? 0 : 1);
        TNUIUtils::hideMsg();
        // hideMsg clears both the showing state and the widget's visibility.
        EXPECT_FALSE(overlay()->isShowing());
        EXPECT_FALSE(overlay()->isVisible());
    }
    // No text: the spinner alone.
    TNUIUtils::showInfoMsg(QString());
    // An empty text still shows the overlay, with an empty text.
    EXPECT_TRUE(overlay()->isShowing());
    EXPECT_TRUE(overlay()->text().isEmpty());
}

TEST(TNUIUtilsTest, InfoLetsTheScreenWorkAndStaysUntilTheNextMessage)
{
    Screen screen;
    TNUIUtils::showInfoMsg(QStringLiteral("加载中..."));
    // The screen beneath still takes taps, twice over.
    ASSERT_TRUE(ui::tap(screen.button));
    screen.tapThroughWindow();
    EXPECT_EQ(screen.taps, 2);
    // A caller that forgets hideMsg leaves the spinner up...
    tarn::test::settle();
    // -1 means no hide timer at all, as opposed to a timer with time left.
    EXPECT_EQ(overlay()->remainingMs(), -1); // nothing will hide it
    EXPECT_EQ(overlay()->kind(), MessageOverlay::Kind::Info);
    EXPECT_TRUE(overlay()->isVisible());
    // ...until the next message replaces it at once.
    TNUIUtils::showErrorMsg(QStringLiteral("网络未连接"));
    EXPECT_EQ(overlay()->kind(), MessageOverlay::Kind::Error);
    EXPECT_EQ(overlay()->text(), "网络未连接");
}

TEST(TNUIUtilsTest, SelfHidingMessagesStayByTheLengthRuleWithTheMinimum)
{
    Screen screen;
    const struct
    {
        int length;
        int ms;
    } cases[] = {{0, 2000}, {10, 2000}, {25, 2000}, {26, 2060}, {40, 2900}};
    for (const auto &c : cases) {
        const QString text(c.length, QChar(0x8D27)); // 货
        EXPECT_EQ(MessageOverlay::displayDurationMs(text), c.ms) << c.length;
        for (auto show : {&TNUIUtils::showErrorMsg, &TNUIUtils::showSuccessMsg}) {
            show(text);
            // Both error and success messages must start a timer of that length.
            const int left = overlay()->remainingMs();
            EXPECT_LE(left, c.ms) << c.length;
            // Up to 300 ms is allowed to pass between show and the read.
            EXPECT_GT(left, c.ms - 300) << c.length;
        }
    }
}

TEST(TNUIUtilsTest, AReplacingMessageStartsItsOwnTimeAndHidesByItself)
{
    // The clock is fixed and then moved by hand, so remainingMs is exact and the advances below
    // decide precisely when hiding happens.
    fd::Clock::setForTesting(QDateTime(QDate(2015, 6, 1), QTime(10, 0))); // the messages' time follows the clock
    Screen screen;
    TNUIUtils::showErrorMsg(QString(40, QChar(0x8D27)));
    // 1200 ms into the first message's 2900 ms, 1700 ms of it would still be left.
    fd::Clock::advanceForTesting(1200);
    // Replaced: the new text and the whole of its own time, not what was left of the first one's.
    TNUIUtils::showSuccessMsg(QStringLiteral("保存成功"));
    EXPECT_EQ(overlay()->kind(), MessageOverlay::Kind::Success);
    EXPECT_EQ(overlay()->text(), "保存成功");
    // The four-character text falls under the 2000 ms floor, so the full 2000 ms is counted from
    // the replacement.
    EXPECT_EQ(overlay()->remainingMs(), 2000);
    fd::Clock::advanceForTesting(1999);
    EXPECT_TRUE(overlay()->isShowing()) << "gone before the 2.0 s minimum";
    // The last millisecond brings the total to exactly 2000, and the message must hide on its own.
    fd::Clock::advanceForTesting(1);
    EXPECT_FALSE(overlay()->isShowing());
    EXPECT_FALSE(overlay()->isVisible());
    // An info message after a timed one is not hidden by the old timer.
    TNUIUtils::showErrorMsg(QStringLiteral("x"));
    TNUIUtils::showInfoMsg(QStringLiteral("加载中..."));
    EXPECT_EQ(overlay()->remainingMs(), -1);
    fd::Clock::advanceForTesting(10000);
    EXPECT_EQ(overlay()->kind(), MessageOverlay::Kind::Info);
    // The real clock is put back, so later tests do not run on the fixed time.
    fd::Clock::resetForTesting();
}

TEST(TNUIUtilsTest, HandleExceptionShowsTheAnswersDescOrTheBusyText)
{
    Screen screen;
    // The fallback text shown whenever desc gives nothing usable.
    const QString busy = QStringLiteral("网络繁忙, 请稍候再试");
    const struct
    {
        const char *name;
        QVariantMap answer;
        QString shown;
    } cases[] = {
        {"desc", {{"status", "QZ10001"}, {"desc", "手机号已注册"}}, QStringLiteral("手机号已注册")},
        {"empty desc", {{"status", "QZ10001"}, {"desc", ""}}, busy},
        {"null desc", {{"status", "QZ10001"}, {"desc", QVariant::fromValue(nullptr)}}, busy},
        {"no desc", {{"status", "QZ10001"}}, busy},
        {"nothing", {}, busy},
    };
    for (const auto &c : cases) {
        // Hiding first makes each case's kind and text come from this call alone.
        TNUIUtils::hideMsg();
        TNUIUtils::handleException(c.answer);
        EXPECT_EQ(overlay()->kind(), MessageOverlay::Kind::Error) << c.name;
        EXPECT_EQ(overlay()->text(), c.shown) << c.name;
    }
}

TEST(TNUIUtilsTest, AlbumAndCameraChecksFollowThePickersSources)
{
    using Source = tk::ImagePickerController::SourceType;
    const struct
    {
        bool library, saved, camera;
        // album is expected true only when both PhotoLibrary and SavedPhotosAlbum are offered,
        // whatever the camera; the camera check must simply follow the Camera setting.
        bool album;
    } cases[] = {
        {true, true, false, true}, {true, false, false, false}, {false, true, true, false}, {false, false, true, false},
    };
    for (const auto &c : cases) {
        tk::ImagePickerController::setSourceTypeAvailable(Source::PhotoLibrary, c.library);
        tk::ImagePickerController::setSourceTypeAvailable(Source::SavedPhotosAlbum, c.saved);
        tk::ImagePickerController::setSourceTypeAvailable(Source::Camera, c.camera);
        EXPECT_EQ(TNUIUtils::isPhotosAlbumAccessible(), c.album) << c.library << c.saved;
        EXPECT_EQ(TNUIUtils::isCameraAccessible(), c.camera);
    }
}

TEST(TNUIUtilsTest, BorderWidthIsOneDevicePixel)
{
    tk::Screen::setScale(3);
    TNUIUtils *shared = TNUIUtils::instance();
    // instance() returns the same object on each call.
    EXPECT_EQ(TNUIUtils::instance(), shared);
    // At scale 3, one device pixel is 1/3 of a logical point.
    EXPECT_NEAR(shared->borderWidth(), 1.0 / 3.0, 1e-9);
    EXPECT_NEAR(TNUIUtils::borderWidthDefault(), 1.0 / 3.0, 1e-9);
    // Set once, when the instance is made.
    tk::Screen::setScale(2);
    // Changing the scale afterwards leaves the value at 1/3, because it is set once, when the
    // instance is made.
    EXPECT_NEAR(TNUIUtils::borderWidthDefault(), 1.0 / 3.0, 1e-9);
}

TEST(TNUIUtilsTest, BackButtonIsA40By20PictureButtonInANewBarItem)
{
    QObject target;
    int presses = 0;
    // Each returned item is owned here through unique_ptr; presses counts the calls to the action.
    std::unique_ptr<tk::BarButtonItem> item(TNUIUtils::backButtonWithTarget(&target, [&] { ++presses; }));
    ASSERT_TRUE(item);
    auto *button = qobject_cast<tk::Button *>(item->customView());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->buttonType(), tk::Button::Type::Custom);
    EXPECT_EQ(button->size(), QSize(40, 20));
    const tk::Image background = button->backgroundImage();
    ASSERT_FALSE(background.isNull());
    EXPECT_EQ(background.name(), "top_back_normal.png");
    EXPECT_TRUE(background.isResizable());
    // The left cap spans the picture's whole width, and the other three caps are zero.
    EXPECT_EQ(background.capInsets(), QMargins(int(background.size().width()), 0, 0, 0));

    // The button is shown, so the tap can be delivered to it.
    button->show();
    ASSERT_TRUE(ui::tap(button));
    EXPECT_EQ(presses, 1);
    // A second item is a new one with its own button.
    std::unique_ptr<tk::BarButtonItem> other(TNUIUtils::backButtonWithTarget(&target, [] {}));
    // Each call builds a fresh item and button rather than handing back a shared one.
    EXPECT_NE(other->customView(), item->customView());
}

TEST(TNUIUtilsTest, SectionHeaderTextTurnsBlue)
{
    tk::View header;
    auto *label = new tk::Label(QStringLiteral("A"), &header);
    label->setTextColor(Qt::black);
    TNUIUtils::customTableView(nullptr, &header, 3);
    // The label's black text is replaced by the colour with components 0, 145 and 255.
    EXPECT_EQ(label->textColor(), QColor(0, 145, 255));
    // A missing header is no crash.
    TNUIUtils::customTableView(nullptr, nullptr, 0);
}

TEST(TNUIUtilsTest, SuperViewWithClassWalksUpFromTheParent)
{
    tk::View outer;
    auto *cell
        = new TNHomeSeparatorCell(tk::TableViewCell::Style::Default, QStringLiteral("TNHomeSeparatorCell"), &outer);
    auto *inner = new tk::View(cell->contentView());
    auto *leaf = new tk::Label(inner);

    // The leaf's ancestors are inner, the cell's contentView, the cell and outer; the walk starts
    // at the parent and stops at the first object of the asked class, subclasses included.
    EXPECT_EQ(TNUIUtils::superViewWithClass<tk::TableViewCell>(leaf), cell); // a subclass matches
    EXPECT_EQ(TNUIUtils::superViewWithClass<TNHomeSeparatorCell>(inner), cell);
    // inner is the nearest tk::View above the leaf, so the walk stops there before reaching the
    // cell or outer.
    EXPECT_EQ(TNUIUtils::superViewWithClass<tk::View>(leaf), inner); // the nearest
    // The view itself never counts: its own class matches, none of its ancestors do.
    EXPECT_EQ(TNUIUtils::superViewWithClass<TNHomeSeparatorCell>(cell), nullptr);
    EXPECT_EQ(TNUIUtils::superViewWithClass<tk::Label>(leaf), nullptr);
    // outer has no parent, so there is nothing above it to match.
    EXPECT_EQ(TNUIUtils::superViewWithClass<tk::View>(&outer), nullptr);
    EXPECT_EQ(TNUIUtils::superViewWithClass<tk::View>(nullptr), nullptr);
}

TEST(TNUIUtilsTest, NavigationBarAppearanceGivesTheTopBarPicture)
{
    tk::NavigationBar bar;
    TNUIUtils::navigationBarAppearance(&bar);
    EXPECT_FALSE(bar.backgroundImage().isNull());
    EXPECT_EQ(bar.backgroundImage().name(), "topbar.png");
}

TEST(TNUIUtilsTest, DrawSeparatorFillsWhiteAndLinesTheBottomInsetBySides)
{
    // At scale 1 the separator is one pixel high, on the rectangle's last row, y = 19.
    tk::Screen::setScale(1); // a hairline of one logical pixel
    QImage image(100, 20, QImage::Format_ARGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        painter.setPen(Qt::green);
        // With an inset of 10 on each side, the line should run from x = 10 to x = 90 on the
        // bottom row, and the rest of the rectangle should be white.
        TNUIUtils::drawSeparator(painter, QRectF(0, 0, 100, 20), QColor(0xDDDDDD), 10);
        // The painter's state is given back as it was.
        EXPECT_EQ(painter.pen().color(), QColor(Qt::green));
    }
    const QRgb line = QColor(0xDDDDDD).rgb();
    const QRgb white = QColor(Qt::white).rgb();
    EXPECT_EQ(image.pixel(50, 5), white);
    // x = 2 and x = 97 fall inside the insets, so they stay white; x = 15 and x = 50 are on the
    // line.
    EXPECT_EQ(image.pixel(2, 19), white); // inside the inset
    EXPECT_EQ(image.pixel(97, 19), white);
    EXPECT_EQ(image.pixel(50, 19), line);
    EXPECT_EQ(image.pixel(15, 19), line);
    // The row at y = 15 is above the hairline, so it stays white even though it sits near the
    // bottom.
    EXPECT_EQ(image.pixel(50, 15), white);
}

namespace {
class AlertListener : public QObject, public TNAlertViewDelegate
{
public:
    QList<int> clicked;
    // Records every index the alert reports, in order, so the tests can check both the values and
    // that each alert reports once.
    void clickedButtonAtIndex(tk::AlertController *alertView, int buttonIndex) override
    {
        EXPECT_NE(alertView, nullptr);
        clicked.append(buttonIndex);
    }
};
} // namespace

TEST(TNUIUtilsTest, AlertsShowTheirButtonsAndTellTheDelegateTheIndex)
{
    Screen screen;
    AlertListener listener;
    TNUIUtils::alertFrom(&listener, QStringLiteral("提示"), QStringLiteral("确定拨打电话?"), QStringLiteral("取消"),
                         QStringLiteral("拨打"));
    tk::AlertController *alert = ui::visibleAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "提示");
    EXPECT_EQ(alert->message(), "确定拨打电话?");
    ASSERT_EQ(alert->actions().size(), 2);
    EXPECT_EQ(alert->cancelAction()->title(), "取消");
    ASSERT_TRUE(ui::chooseAlertAction(QStringLiteral("拨打")));
    // The delegate may be told after the choice returns, so the test waits for the index.
    TARN_WAIT_UNTIL(listener.clicked == QList<int>{1});

    // The first alert must be gone before the next is asked for, so the second is shown at once
    // and not queued.
    TARN_WAIT_UNTIL(ui::visibleAlert() == nullptr);
    TNUIUtils::alertFrom(&listener, QStringLiteral("提示"), QStringLiteral("只有取消"), QStringLiteral("知道了"));
    alert = ui::visibleAlert();
    ASSERT_NE(alert, nullptr);
    ASSERT_EQ(alert->actions().size(), 1);
    ASSERT_TRUE(ui::chooseAlertAction(QStringLiteral("知道了")));
    TARN_WAIT_UNTIL(listener.clicked == (QList<int>{1, 0}));
}

TEST(TNUIUtilsTest, AnAlertWhoseDelegateIsGoneTellsNobody)
{
    Screen screen;
    auto *listener = new AlertListener;
    TNUIUtils::alertFrom(listener, QStringLiteral("提示"), QString(), QStringLiteral("取消"));
    ASSERT_NE(ui::visibleAlert(), nullptr);
    // The listener is destroyed while its alert is still up; choosing must then reach no delegate,
    // and settle lets any queued work run out.
    delete listener;
    ASSERT_TRUE(ui::chooseAlertAction(QStringLiteral("取消")));
    TARN_WAIT_UNTIL(ui::visibleAlert() == nullptr);
    tarn::test::settle();
}

TEST(TNUIUtilsTest, AnAlertAskedForWhileAnotherIsUpWaitsUntilThatOneIsAnswered)
{
    Screen screen;
    AlertListener first;
    AlertListener second;
    TNUIUtils::alertFrom(&first, QStringLiteral("提示"), QStringLiteral("第一个"), QStringLiteral("取消"),
                         QStringLiteral("拨打"));
    // Asked for while the first alert is up, this one must wait and not replace the first.
    TNUIUtils::alertFrom(&second, QStringLiteral("提示"), QStringLiteral("第二个"), QStringLiteral("知道了"));
    tk::AlertController *alert = ui::visibleAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message(), "第一个");
    ASSERT_TRUE(ui::chooseAlertAction(QStringLiteral("拨打")));
    TARN_WAIT_UNTIL(first.clicked == QList<int>{1});

    TARN_WAIT_UNTIL(ui::visibleAlert() && ui::visibleAlert()->message() == "第二个");
    ASSERT_TRUE(ui::chooseAlertAction(QStringLiteral("知道了")));
    TARN_WAIT_UNTIL(second.clicked == QList<int>{0});
    TARN_WAIT_UNTIL(ui::visibleAlert() == nullptr);
    // The second alert's answer went only to the second listener; the first still holds just its
    // own 1.
    EXPECT_EQ(first.clicked, QList<int>{1});
}

namespace {
// Starts each saving test with no album at all.
void removeAlbum()
{
    const QString dir = TNUIUtils::photosAlbumDir();
    QDir(dir).removeRecursively();
    // removeRecursively clears a folder, and QFile::remove clears a plain file left at the album
    // path by AFailedSaveSaysSo.
    QFile::remove(dir);
}
QStringList albumFiles()
{
    // Lists files only, so "." and ".." and subfolders are not counted as saved pictures.
    return QDir(TNUIUtils::photosAlbumDir()).entryList(QDir::Files);
}
QImage samplePicture()
{
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(QColor(0x0091FF));
    return image;
}
} // namespace

TEST(TNUIUtilsTest, SavingToTheAlbumWritesThePictureAndThenSaysSo)
{
    Screen screen;
    removeAlbum();
    using Source = tk::ImagePickerController::SourceType;
    tk::ImagePickerController::setSourceTypeAvailable(Source::PhotoLibrary, true);
    tk::ImagePickerController::setSourceTypeAvailable(Source::SavedPhotosAlbum, true);
    TNUIUtils::saveImageToPhotosAlbum(samplePicture());
    // The outcome comes after the write, not inside the call.
    EXPECT_FALSE(overlay()->isShowing());
    TARN_WAIT_UNTIL(overlay()->kind() == MessageOverlay::Kind::Success);
    EXPECT_EQ(overlay()->text(), "保存成功");
    const QStringList files = albumFiles();
    ASSERT_EQ(files.size(), 1);
    const QImage saved(QDir(TNUIUtils::photosAlbumDir()).filePath(files.first()));
    EXPECT_EQ(saved.size(), QSize(30, 20));
    EXPECT_EQ(saved.pixelColor(5, 5), QColor(0x0091FF));
    // A second picture does not overwrite the first.
    TNUIUtils::hideMsg();
    // A second save must add a second file under a different name rather than replace the first.
    TNUIUtils::saveImageToPhotosAlbum(samplePicture());
    TARN_WAIT_UNTIL(overlay()->kind() == MessageOverlay::Kind::Success);
    EXPECT_EQ(albumFiles().size(), 2);
    EXPECT_TRUE(QDir(TNUIUtils::photosAlbumDir()).absolutePath().startsWith(QDir(fd::Files::homeDir()).absolutePath()));
    // The album and the folder above it are the user's only, as everything under the home folder.
    const auto modeOf = [](const QString &path) {
        struct stat info {};
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
    };
    const QString album = TNUIUtils::photosAlbumDir();
    EXPECT_EQ(modeOf(album), 0700);
    // The folder holding the album must also be owner-only, not only the album itself.
    EXPECT_EQ(modeOf(QFileInfo(album).absolutePath()), 0700);
    // Each saved picture is 0600, readable and writable by its owner alone.
    for (const QString &file : albumFiles())
        EXPECT_EQ(modeOf(QDir(album).filePath(file)), 0600) << file.toStdString();
}

TEST(TNUIUtilsTest, SavingDoesNothingWithoutTheAlbum)
{
    Screen screen;
    removeAlbum();
    using Source = tk::ImagePickerController::SourceType;
    tk::ImagePickerController::setSourceTypeAvailable(Source::PhotoLibrary, true);
    // With SavedPhotosAlbum off, a save writes no file and shows no message.
    tk::ImagePickerController::setSourceTypeAvailable(Source::SavedPhotosAlbum, false);
    TNUIUtils::saveImageToPhotosAlbum(samplePicture());
    tarn::test::settle();
    EXPECT_FALSE(overlay()->isShowing());
    EXPECT_TRUE(albumFiles().isEmpty());
}

TEST(TNUIUtilsTest, AFailedSaveSaysSo)
{
    Screen screen;
    removeAlbum();
    using Source = tk::ImagePickerController::SourceType;
    tk::ImagePickerController::setSourceTypeAvailable(Source::PhotoLibrary, true);
    tk::ImagePickerController::setSourceTypeAvailable(Source::SavedPhotosAlbum, true);
    // A plain file where the album folder should be: the write cannot happen.
    const QString dir = TNUIUtils::photosAlbumDir();
    // The album's parent folder is made first, so a plain file can be created at the album's own
    // path.
    ASSERT_FALSE(fd::Files::makeDir(QFileInfo(dir).absolutePath()).isEmpty());
    QFile blocker(dir);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    TNUIUtils::saveImageToPhotosAlbum(samplePicture());
    TARN_WAIT_UNTIL(overlay()->kind() == MessageOverlay::Kind::Error);
    EXPECT_EQ(overlay()->text(), "保存失败 :(");
    // An empty picture is no success either.
    QFile::remove(dir);
    TNUIUtils::hideMsg();
    TNUIUtils::saveImageToPhotosAlbum(QImage());
    TARN_WAIT_UNTIL(overlay()->kind() == MessageOverlay::Kind::Error);
    // A failed save leaves no file behind in the album.
    EXPECT_TRUE(albumFiles().isEmpty());
}
