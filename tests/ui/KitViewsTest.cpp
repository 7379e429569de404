// The placeholders, the next-button bar, the photo thumbnail, the preview, the shortcut tile, the gradient view
// and the transparent navigation: declared values, the delegates' optional calls, pictures from the loader.
#include <QBuffer>
#include <QFile>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <QCoreApplication>
#include <gtest/gtest.h>

#include "platform/foundation/Resources.h"
#include "platform/foundation/NetworkAccess.h"
#include "platform/ui/Font.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RemoteImageLoader.h"
#include "platform/ui/Window.h"
#include "support/FakeService.h"
#include "support/Pictures.h"
#include "support/TestSupport.h"
#include "support/UiDriver.h"
#include "ui/LGGradientBackgroundView.h"
#include "ui/TNEmptyView.h"
#include "ui/TNLoginRequireView.h"
#include "ui/TNNavigationController.h"
#include "ui/TNNextButtonView.h"
#include "ui/TNPhotoImageView.h"
#include "ui/TNPreviewController.h"
#include "ui/TNShortcutView.h"

namespace ui = tarn::test::ui;
using tarn::test::FakeService;
using tarn::test::Reply;

namespace {

// The grey that both the empty view's title and the shortcut tile's title are expected to use, so
// a change to either view's colour shows up in both tests.
const QColor kKitViewsTitleGrey(0x66, 0x66, 0x66);

// Delegates to the support helper for a single-colour PNG. Any pixel the tests sample, such as
// (3,3) or (2,2), falls inside the default 60 by 40 picture and must read back exactly the colour
// that was served.
QByteArray pngBytes(const QColor &color, QSize size = QSize(60, 40))
{
    return tarn::test::plainPng(color, size);
}

// A shown top-level host of the phone's width, so taps are real clicks on visible widgets.
struct Host
{
    // Views handed to place() become children of this widget, so Qt deletes them along with the
    // Host at the end of each test; the tests never delete them themselves.
    QWidget window;
    Host()
    {
        // The host is 375 by 667. The next-button bar is placed at y 623, which is 667 - 44, so
        // its 44-high frame sits against the host's bottom.
        window.resize(375, 667);
        window.show();
    }
    // Reparents the view, shows it and then sets its frame, which replaces whatever frame the
    // view's constructor was given. It returns the same pointer with its own type, so a test can
    // write `auto *x = host.place(new X(...), frame)`.
    template <typename T>
    T *place(T *view, const QRect &frame)
    {
        view->setParent(&window);
        view->setGeometry(frame);
        view->show();
        return view;
    }
};

// Records the button pointer of each call, so a test can check both how many taps arrived and
// which button reached the delegate.
class NextListener : public QObject, public TNNextButtonViewDelegate
{
public:
    QList<tk::Button *> taps;
    // Appends on every call, so the list's length is the number of taps that got through.
    void didTouchUpNextButton(tk::Button *button) override { taps.append(button); }
};
// Implements none of the delegate's calls. With it set, a tap must still succeed while the bar
// skips the optional call.
class SilentNextListener : public QObject, public TNNextButtonViewDelegate
{
};

class LoginListener : public QObject, public TNLoginRequireViewDelegate
{
public:
    // Counts calls, so the test can see that only the tap made after this listener was set reached
    // it.
    int requests = 0;
    void didRequireLogin() override { ++requests; }
};

class PhotoListener : public QObject, public TNPhotoImageViewDelegate
{
public:
    QStringList deleted;
    // Keeps the URL passed with each call, so the test can compare it with the URL the thumbnail
    // was given.
    void willDeletePhoto(const QString &photoUrl) override { deleted.append(photoUrl); }
};

// Adopt the protocols without implementing their operations.
class SilentPhotoListener : public QObject, public TNPhotoImageViewDelegate
{
};
class SilentLoginListener : public QObject, public TNLoginRequireViewDelegate
{
};
class SilentShortcutListener : public QObject, public TNShortcutViewDelegate
{
};

// Keeps the view passed with each call. Taps on the button, the title and the bare margin should
// each add the same tile.
class ShortcutListener : public QObject, public TNShortcutViewDelegate
{
public:
    QList<TNShortcutView *> taps;
    void didTouchUpShortcutView(TNShortcutView *view) override { taps.append(view); }
};

// A fresh fixture, and with it a fresh FakeService, is made for each test, so routes registered
// with on() never carry over between tests.
class KitViewsTest : public ::testing::Test
{
protected:
    // Drops kept-alive connections first, so the service stops at once.
    void TearDown() override { fd::NetworkAccess::manager()->clearConnectionCache(); }
    FakeService service;
};

} // namespace

TEST_F(KitViewsTest, EmptyViewCentresItsGreyText)
{
    Host host;
    // The view is built with the same rect it is placed at, so the centring checks below measure
    // against the bounds it was laid out for.
    auto *empty = host.place(new TNEmptyView(QRect(0, 0, 375, 500), QStringLiteral("暂无记录")), QRect(0, 0, 375, 500));
    // Lets pending layout and paint events run, so the label's geometry is final before it is
    // read.
    tarn::test::settle();
    tk::Label *label = empty->titleLabel();
    EXPECT_EQ(label->text(), "暂无记录");
    EXPECT_DOUBLE_EQ(tk::Font::sizeOf(label->font()), 14);
    EXPECT_EQ(label->textColor(), kKitViewsTitleGrey);
    EXPECT_TRUE(label->textAlignment() & Qt::AlignHCenter);
    EXPECT_EQ(label->size(), label->sizeHint()); // its text's own size
    // A tolerance of 1 absorbs integer rounding. For example, QRect centres on a 375-wide rect
    // fall on 187, while a label of even width can centre half a pixel off.
    EXPECT_NEAR(label->geometry().center().x(), empty->rect().center().x(), 1);
    EXPECT_NEAR(label->geometry().center().y(), empty->rect().center().y(), 1);
    // The frame given at creation.
    TNEmptyView framed(QRect(10, 20, 200, 100), QStringLiteral("暂无记录"));
    // Never placed or shown, so this checks only that the constructor applies the frame it is
    // given.
    EXPECT_EQ(framed.geometry(), QRect(10, 20, 200, 100));
}

TEST_F(KitViewsTest, LoginRequireViewAsksItsDelegateForALogin)
{
    Host host;
    auto *view = host.place(new TNLoginRequireView(QRect(0, 0, 375, 600)), QRect(0, 0, 375, 600));
    tarn::test::settle();
    tk::Label *label = view->titleLabel();
    tk::Button *button = view->loginButton();
    EXPECT_EQ(label->text(), "您未登录");
    EXPECT_EQ(button->title(), "登 录");
    EXPECT_EQ(button->buttonType(), tk::Button::Type::Custom);
    EXPECT_TRUE(button->backgroundImage().isNull());
    EXPECT_DOUBLE_EQ(button->cornerRadius(), 5);
    EXPECT_EQ(button->size(), QSize(100, 36));
    EXPECT_NEAR(label->geometry().center().x(), view->rect().center().x(), 1);
    // The label's centre sits 30 above the view's vertical centre. On a 600-high view that puts it
    // at about y 269.
    EXPECT_NEAR(label->geometry().center().y(), view->rect().center().y() - 30, 1);
    EXPECT_NEAR(button->geometry().center().x(), view->rect().center().x(), 1);
    // QRect::bottom() is top + height - 1, so adding 1 gives the first row below the label; the
    // button's top sits 20 below that.
    EXPECT_NEAR(button->y() - (label->geometry().bottom() + 1), 20, 1);

    ASSERT_TRUE(ui::tap(button)); // no delegate: nothing happens
    SilentLoginListener silent;
    view->setDelegate(&silent);
    ASSERT_TRUE(ui::tap(button));
    LoginListener listener;
    view->setDelegate(&listener);
    ASSERT_TRUE(ui::tap(button));
    // The count is 1 because the listener was set only before the third tap. The taps with no
    // delegate and with the silent one reached nothing.
    EXPECT_EQ(listener.requests, 1);
}

TEST_F(KitViewsTest, NextButtonBarDeclaredValues)
{
    Host host;
    // Built with a frame at the origin and then moved to the bottom of the host. Only the bar's
    // own size matters for the button's layout below.
    auto *bar = host.place(new TNNextButtonView(QRect(0, 0, 375, 44)), QRect(0, 623, 375, 44));
    tarn::test::settle();
    tk::Button *button = bar->nextButton();
    EXPECT_EQ(bar->backgroundColor(), QColor(0xF0, 0xF2, 0xF5));
    EXPECT_EQ(button->buttonType(), tk::Button::Type::Custom);
    EXPECT_EQ(button->tag(), 1);
    // The button can be found by its tag of 1 through the view helper, as well as through the
    // nextButton() accessor.
    EXPECT_EQ(tk::View::viewWithTag(bar, 1), button);
    EXPECT_EQ(button->title(), "下一步");
    EXPECT_EQ(button->titleColor(), QColor(Qt::white));
    EXPECT_EQ(button->backgroundImage().name(), "btn_yellow.png");
    EXPECT_DOUBLE_EQ(button->cornerRadius(), 5);
    EXPECT_FALSE(button->mask().isEmpty());
    // The button is inset 8 on each side horizontally and 6 vertically inside the bar, giving 359
    // by 32 at (8,6).
    EXPECT_EQ(button->geometry(), QRect(8, 6, 375 - 16, 44 - 12));

    // Each setter writes through to the button, and its getter reads the same value back.
    bar->setButtonTitle(QStringLiteral("新建联系人"));
    EXPECT_EQ(bar->buttonTitle(), "新建联系人");
    EXPECT_EQ(button->title(), "新建联系人");
    const tk::Image red = tk::Image::named(QStringLiteral("btn_red.png"));
    ASSERT_FALSE(red.isNull());
    bar->setButtonBackgroundImage(red);
    EXPECT_EQ(button->backgroundImage(), red);
    EXPECT_EQ(bar->buttonBackgroundImage(), red);
}

TEST_F(KitViewsTest, NextButtonTapsReachOnlyADelegateThatImplementsTheCall)
{
    Host host;
    // No settle() here: the taps only need the button on screen, not a settled layout.
    auto *bar = host.place(new TNNextButtonView(QRect(0, 0, 375, 44)), QRect(0, 623, 375, 44));
    tk::Button *button = bar->nextButton();
    ASSERT_TRUE(ui::tap(button)); // no delegate
    SilentNextListener silent;
    bar->setDelegate(&silent);
    ASSERT_TRUE(ui::tap(button)); // the optional call not implemented
    NextListener listener;
    bar->setDelegate(&listener);
    ASSERT_TRUE(ui::tap(button));
    EXPECT_EQ(listener.taps, QList<tk::Button *>{button});
    // A delegate deleted after being set. The next tap must still succeed, and it must not reach
    // the earlier listener, whose count stays at 1.
    auto *gone = new NextListener;
    bar->setDelegate(gone);
    delete gone;
    ASSERT_TRUE(ui::tap(button));
    EXPECT_EQ(listener.taps.size(), 1);
}

TEST_F(KitViewsTest, PhotoThumbnailLoadsItsUrlAndAsksBeforeDeleting)
{
    // The service answers this path with a PNG of this colour, so the pixel the thumbnail shows
    // proves where the picture came from.
    service.on(QStringLiteral("photos/a.png"), Reply::text(pngBytes(QColor(0x0091FF)), 200, "image/png"));
    const QString url = service.baseUrl() + QStringLiteral("/photos/a.png");

    Host host;
    // Built 100 by 100 and placed at (8,8). The layout checks below are in the view's own
    // coordinates, so the offset does not affect them.
    auto *photo = host.place(new TNPhotoImageView(QRect(0, 0, 100, 100)), QRect(8, 8, 100, 100));
    tk::Button *deleteButton = photo->deleteButton();
    EXPECT_EQ(deleteButton->buttonType(), tk::Button::Type::Custom);
    // The module bundle's own drawing.
    const tk::Image bundled
        = tk::Image::fromFile(fd::Resources::path(QStringLiteral("TNModule.bundle/btn_del@2x.png")));
    ASSERT_FALSE(bundled.isNull());
    // Compares the picture data, not image identity, against the file read straight from the
    // module bundle.
    EXPECT_EQ(deleteButton->backgroundImage().image(), bundled.image());
    // Layout: the photo 16 in from top, bottom and right; the button at its picture's size, centred on the photo's
    // right edge, 4 below its top.
    const QRect frame = photo->photoImageView()->geometry();
    // The photo keeps x 0, starts 16 down, and is 84 by 68: 100 minus 16 for the right edge, and
    // 100 minus 16 each for top and bottom.
    EXPECT_EQ(frame, QRect(0, 16, 100 - 16, 100 - 32));
    EXPECT_EQ(deleteButton->size(), bundled.size().toSize());
    // right()+1 is the photo's right edge at x 84, so the button straddles that edge; its centre y
    // is 16 + 4, which is 20.
    EXPECT_NEAR(deleteButton->geometry().center().x(), frame.right() + 1, 1);
    EXPECT_NEAR(deleteButton->geometry().center().y(), frame.top() + 4, 1);

    photo->setPhotoUrl(url);
    EXPECT_EQ(photo->photoUrl(), url);
    // The loader records which URL was started for this image view, so the check passes before any
    // bytes arrive.
    EXPECT_EQ(tk::RemoteImageLoader::imageUrlOf(photo->photoImageView()), url);
    EXPECT_TRUE(photo->photoImageView()->image().isNull()); // no placeholder
    // The download is asynchronous, so the test waits for the picture to arrive before reading its
    // pixels.
    TARN_WAIT_UNTIL(!photo->photoImageView()->image().isNull());
    EXPECT_EQ(photo->photoImageView()->image().image().pixelColor(3, 3), QColor(0x0091FF));
    // Exactly one request shows that setting the URL started a single fetch.
    EXPECT_EQ(service.count(QStringLiteral("photos/a.png")), 1);

    ASSERT_TRUE(ui::tap(deleteButton)); // no delegate
    SilentPhotoListener silent;
    photo->setDelegate(&silent);
    ASSERT_TRUE(ui::tap(deleteButton));
    PhotoListener listener;
    photo->setDelegate(&listener);
    ASSERT_TRUE(ui::tap(deleteButton));
    // Only the third tap reached the listener, and it passed the URL given to setPhotoUrl.
    EXPECT_EQ(listener.deleted, QStringList{url});
    // The view does not remove itself.
    EXPECT_EQ(photo->parentWidget(), &host.window);
    EXPECT_TRUE(photo->isVisible());
}

TEST_F(KitViewsTest, PreviewShowsTheFileTheLoaderKeepsForTheUrl)
{
    service.on(QStringLiteral("photos/b.png"), Reply::text(pngBytes(QColor(0xF2A100)), 200, "image/png"));
    const QString url = service.baseUrl() + QStringLiteral("/photos/b.png");
    // The loader stores the picture first, as the thumbnail does.
    bool loaded = false;
    // qApp is passed as the owning context for the callback. The callback marks success only for
    // an image that decoded.
    tk::RemoteImageLoader::shared()->load(url, qApp, [&](const QImage &image, const QString &) {
        loaded = !image.isNull();
    });
    TARN_WAIT_UNTIL(loaded);
    // The callback alone is not what the preview relies on: it reads the disk copy, so the test
    // also waits until that copy exists.
    TARN_WAIT_UNTIL(tk::RemoteImageLoader::shared()->isOnDisk(url));

    tk::Window window;
    auto *root = new tk::ViewController;
    // The preview is pushed onto a navigation controller in a shown window, so the push loads its
    // view the way the app does.
    auto *navigation = new tk::NavigationController(root);
    window.setRootViewController(navigation);
    window.makeKeyAndVisible();

    auto *preview = new TNPreviewController;
    // With no URL set, the controller reports no items.
    EXPECT_EQ(preview->numberOfPreviewItemsInPreviewController(preview), 0);
    preview->setFileUrl(url);
    navigation->pushViewController(preview, true);
    TARN_WAIT_UNTIL(preview->isViewLoaded());

    TNPreviewItem *item = preview->previewItem();
    ASSERT_NE(item, nullptr);
    // The item's file is the loader's disk path for the URL. The path must not be empty, or the
    // equality checks below would prove nothing.
    const QString path = tk::RemoteImageLoader::shared()->diskPathForUrl(url);
    EXPECT_FALSE(path.isEmpty());
    EXPECT_EQ(item->localFilePath(), path);
    EXPECT_EQ(item->previewItemURL(), QUrl::fromLocalFile(path));
    EXPECT_TRUE(item->fileName().isNull());
    EXPECT_EQ(item->previewItemTitle(), "预览");
    EXPECT_EQ(preview->numberOfPreviewItemsInPreviewController(preview), 1);
    // Every index, including 1 and 7, which lie past the single item, returns the same item.
    for (int index : {0, 1, 7})
        EXPECT_EQ(preview->previewItemAtIndex(preview, index), item) << index;
    // The controller serves as its own data source and its own delegate.
    EXPECT_EQ(preview->dataSource(), static_cast<tk::DocumentPreviewDataSource *>(preview));
    EXPECT_EQ(preview->delegate(), static_cast<tk::DocumentPreviewDelegate *>(preview));
    EXPECT_EQ(preview->shownFilePath(), path);
    EXPECT_TRUE(preview->isShowingFile());
    EXPECT_EQ(preview->shownImage().pixelColor(2, 2), QColor(0xF2A100));
    // The title falls back to the fixed text while fileName is null, and it follows fileName once
    // one is set.
    item->setFileName(QStringLiteral("运单照片"));
    EXPECT_EQ(item->previewItemTitle(), "运单照片");
}

TEST_F(KitViewsTest, PreviewOfAPictureNeverStoredPointsAtAMissingFile)
{
    // This URL was never loaded in this test, so its disk path is a computed name with no file
    // behind it.
    const QString url = QStringLiteral("http://127.0.0.1:9/never/stored.png");
    TNPreviewController preview;
    preview.setFileUrl(url);
    preview.view(); // loads it, as a push does
    ASSERT_NE(preview.previewItem(), nullptr);
    const QString path = preview.previewItem()->localFilePath();
    EXPECT_EQ(path, tk::RemoteImageLoader::shared()->diskPathForUrl(url));
    // The item and its count of 1 exist even though the file is absent; only isShowingFile reports
    // that nothing is displayed.
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(preview.numberOfPreviewItemsInPreviewController(&preview), 1);
    EXPECT_FALSE(preview.isShowingFile());
}

TEST_F(KitViewsTest, ShortcutTileReportsTapsOnImageAndTitle)
{
    // Two bundled pictures serve as the tile's normal and highlighted images, so the two states
    // can be told apart.
    const tk::Image image = tk::Image::named(QStringLiteral("btn_yellow.png"));
    const tk::Image pressed = tk::Image::named(QStringLiteral("btn_red.png"));
    Host host;
    // The tile is built without a frame and gets 93 by 90 only from place().
    auto *tile = host.place(new TNShortcutView(image, pressed, QStringLiteral("发货")), QRect(0, 0, 93, 90));
    tarn::test::settle();
    tk::Button *button = tile->shortCutButton();
    tk::Label *label = tile->titleLabel();
    EXPECT_EQ(tile->title(), "发货");
    EXPECT_EQ(label->text(), "发货");
    EXPECT_DOUBLE_EQ(tk::Font::sizeOf(label->font()), 14);
    EXPECT_EQ(label->textColor(), kKitViewsTitleGrey);
    EXPECT_TRUE(label->textAlignment() & Qt::AlignHCenter);
    EXPECT_EQ(button->buttonType(), tk::Button::Type::Custom);
    EXPECT_EQ(button->image(), image);
    // The pressed picture is stored for the highlighted state, separately from the normal image.
    EXPECT_EQ(button->image(tk::Button::Highlighted), pressed);
    // Button 8 below the top and 8 above the title; the title as wide as the tile, 8 above its bottom.
    EXPECT_EQ(button->y(), 8);
    // bottom()+1 again gives the first row below the button, so the title starts 8 below it.
    EXPECT_EQ(label->y() - (button->geometry().bottom() + 1), 8);
    EXPECT_EQ(label->width(), tile->width());
    EXPECT_EQ(tile->height() - (label->geometry().bottom() + 1), 8);
    EXPECT_NEAR(button->geometry().center().x(), tile->rect().center().x(), 1);

    tile->setTitle(QStringLiteral("查运单"));
    EXPECT_EQ(label->text(), "查运单");
    // setImage replaces only the normal-state image, so after this call it equals the pressed
    // picture.
    tile->setImage(pressed);
    EXPECT_EQ(button->image(), pressed);

    ASSERT_TRUE(ui::tap(button)); // no delegate
    SilentShortcutListener silent;
    tile->setShortcutViewDelegate(&silent);
    ASSERT_TRUE(ui::tap(button));
    ShortcutListener listener;
    tile->setShortcutViewDelegate(&listener);
    ASSERT_TRUE(ui::tap(button));
    // A click on the title, delivered where a finger would land.
    const QPoint p = label->mapTo(&host.window, label->rect().center());
    // childAt returns whichever widget is topmost at the label's centre. The click therefore goes
    // where a real press would, even if something other than the label covers that point.
    QWidget *target = host.window.childAt(p);
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&host.window, p));
    // And on the tile's bare margin.
    QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(2, 2));
    // Three entries, one each for the button, the title and the margin. The two earlier button
    // taps, made with no delegate and with the silent one, added nothing.
    EXPECT_EQ(listener.taps, (QList<TNShortcutView *>{tile, tile, tile}));
}

TEST_F(KitViewsTest, GradientViewPaintsEachWayItsMethodSays)
{
    LGGradientBackgroundView view;
    view.setInputColor0(Qt::red);
    view.setInputColor1(Qt::blue);
    // Across 200 pixels, these points run the gradient from x 50 to x 150 along row 50.
    view.setInputPoint0(QPointF(0.25, 0.5));
    view.setInputPoint1(QPointF(0.75, 0.5));
    const QSize size(200, 100);

    // 1: drawn, stopping at its ends.
    const QImage drawn = view.renderForMethod(LGGradientBackgroundView::DrawMethod, size);
    // x 10 and x 190 lie outside 50 to 150, where the drawn method leaves the pixels transparent.
    EXPECT_EQ(drawn.pixelColor(10, 50).alpha(), 0);
    EXPECT_EQ(drawn.pixelColor(190, 50).alpha(), 0);
    // x 52 is just past the red end and x 148 is just before the blue end, so each is still nearly
    // the pure colour.
    EXPECT_GT(drawn.pixelColor(52, 50).red(), 200);
    EXPECT_GT(drawn.pixelColor(148, 50).blue(), 200);
    // 2: the filter fills the whole picture, padded beyond the ends.
    const QImage filtered = view.renderForMethod(LGGradientBackgroundView::FilterMethod, size);
    // Padding past the ends gives exactly red at x 10 and exactly blue at x 190.
    EXPECT_EQ(filtered.pixelColor(10, 50), QColor(Qt::red));
    EXPECT_EQ(filtered.pixelColor(190, 50), QColor(Qt::blue));
    // A vertical gradient comes out the same way up in both.
    view.setInputPoint0(QPointF(0.5, 0));
    view.setInputPoint1(QPointF(0.5, 1));
    // The loop passes plain ints, so renderForMethod takes an int. Rows 2 and 97 of 100 lie near
    // the top (red) and the bottom (blue).
    for (int method : {1, 2}) {
        const QImage image = view.renderForMethod(method, size);
        EXPECT_GT(image.pixelColor(100, 2).red(), 200) << method;
        EXPECT_GT(image.pixelColor(100, 97).blue(), 200) << method;
    }
    // Any other value paints nothing.
    const QImage none = view.renderForMethod(7, size);
    EXPECT_EQ(none.pixelColor(100, 50).alpha(), 0);

    // 0: a layer made once on the first layout with new bounds, kept at the bounds.
    view.setImplementMethod(LGGradientBackgroundView::LayerMethod);
    // No layer exists until the first layout has happened.
    EXPECT_EQ(view.gradientLayer(), nullptr);
    view.resize(size);
    view.show();
    tarn::test::settle();
    QWidget *layer = view.gradientLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->geometry(), QRect(QPoint(), size));
    view.resize(300, 120);
    tarn::test::settle();
    // After the resize the layer is the same object, resized to the new bounds rather than
    // rebuilt.
    EXPECT_EQ(view.gradientLayer(), layer);
    EXPECT_EQ(layer->geometry(), QRect(0, 0, 300, 120));
    EXPECT_EQ(view.lastBounds(), QRect(0, 0, 300, 120));
    const QImage shown = view.grab().toImage();
    // On a 120-high view, row 3 is near the red top and row 116 is near the blue bottom.
    EXPECT_GT(shown.pixelColor(150, 3).red(), 200);
    EXPECT_GT(shown.pixelColor(150, 116).blue(), 200);
}

TEST_F(KitViewsTest, NavigationControllerHasAClearTranslucentBar)
{
    auto *root = new tk::ViewController;
    TNNavigationController navigation(root);
    tk::NavigationBar *bar = navigation.navigationBar();
    EXPECT_TRUE(bar->isTranslucent());
    const tk::Image background = bar->backgroundImage();
    ASSERT_FALSE(background.isNull());
    // The bar's background picture is see-through, as its transparent pixel at (0,0) shows.
    EXPECT_EQ(background.image().pixelColor(0, 0).alpha(), 0);
    // The shadow is set, but to a null image; this differs from an unset shadow, which would leave
    // the optional empty.
    ASSERT_TRUE(bar->shadowImage().has_value());
    EXPECT_TRUE(bar->shadowImage()->isNull());
    auto *view = qobject_cast<tk::View *>(navigation.view());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->backgroundColor().alpha(), 0);
    EXPECT_EQ(navigation.topViewController(), root);
    // Without a custom navigation view, navView() stays null.
    EXPECT_EQ(navigation.navView(), nullptr);
}
