// Every row and view of the kit side by side in one window; with TARN_SHOTS set, saved as one PNG to look at.
#include <QBuffer>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "platform/foundation/NetworkAccess.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/MessageOverlay.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/RemoteImageLoader.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "support/FakeService.h"
#include "support/Pictures.h"
#include "support/TestSupport.h"
#include "support/UiDriver.h"
#include "ui/LGGradientBackgroundView.h"
#include "ui/TNEmptyView.h"
#include "ui/TNHomeSeparatorCell.h"
#include "ui/TNLoginRequireView.h"
#include "ui/TNMineBaseCell.h"
#include "ui/TNNavigationController.h"
#include "ui/TNNextButtonView.h"
#include "ui/TNPhotoImageView.h"
#include "ui/TNPreviewController.h"
#include "ui/TNSegmentedControlCell.h"
#include "ui/TNSeparatorLineCell.h"
#include "ui/TNShortcutView.h"
#include "ui/TNSubmitButtonCell.h"
#include "ui/TNTextFieldCell.h"
#include "ui/TNUIUtils.h"

namespace ui = tarn::test::ui;
using tarn::test::FakeService;
using tarn::test::Reply;
using tk::IndexPath;

namespace {

// A solid fill crossed by a white diagonal from the bottom-left to the top-right corner, 120 by 90
// unless a size is given.
QImage picture(const QColor &color, const QSize &size = QSize(120, 90))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::white, 4));
    painter.drawLine(0, size.height(), size.width(), 0);
    return image;
}

QByteArray png(const QImage &image)
{
    return tarn::test::encodePng(image);
}

// A 64 by 64 transparent image holding a filled circle inset 4 on every side, so only the circle
// shows on a row or tile.
tk::Image icon(const QColor &color)
{
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(color);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(4, 4, 56, 56);
    return tk::Image(image, 2);
}

// The rows in the order a form would list them.
class Rows : public QObject, public tk::TableViewDataSource
{
public:
    // Eleven rows; each name is both the class registered and the reuse identifier, and
    // cellForRowAtIndexPath tells rows 4 and 6 and rows 8 to 10 apart by index.
    const QStringList names{"TNTextFieldCell",    "TNSeparatorLineCell", "TNSegmentedControlCell",
                            "TNHomeSeparatorCell", "TNMineBaseCell",      "TNSeparatorLineCell",
                            "TNMineBaseCell",      "TNHomeSeparatorCell", "TNSubmitButtonCell",
                            "TNSubmitButtonCell",  "TNSubmitButtonCell"};
    int numberOfRowsInSection(tk::TableView *, int) override { return names.size(); }
    tk::TableViewCell *cellForRowAtIndexPath(tk::TableView *tableView, const IndexPath &indexPath) override
    {
        const int row = indexPath.row();
        tk::TableViewCell *cell = tableView->dequeueReusableCell(names.at(row), indexPath);
        if (auto *text = qobject_cast<TNTextFieldCell *>(cell)) {
            text->titleLabel()->setText(QStringLiteral("联系人"));
            text->valueTextField()->setText(QStringLiteral("张三 13800138000"));
        } else if (auto *segment = qobject_cast<TNSegmentedControlCell *>(cell)) {
            segment->titleLabel()->setText(QStringLiteral("类型"));
            // Segments are only added to an empty control, so a reused cell configured again does
            // not gain two more each time.
            if (segment->valueSegmentedControl()->numberOfSegments() == 0) {
                segment->valueSegmentedControl()->insertSegment(QStringLiteral("发货人"), 0);
                segment->valueSegmentedControl()->insertSegment(QStringLiteral("收货人"), 1);
                segment->valueSegmentedControl()->setSelectedSegmentIndex(0);
            }
        } else if (auto *mine = qobject_cast<TNMineBaseCell *>(cell)) {
            mine->iconImageView()->setImage(icon(row == 4 ? QColor(0xF5A623) : QColor(0x0091FF)));
            mine->titleLabel()->setText(row == 4 ? QStringLiteral("我的钱包") : QStringLiteral("设置"));
        } else if (auto *submit = qobject_cast<TNSubmitButtonCell *>(cell)) {
            // Row 9 shows the loading state and row 10 a red logout button, leaving row 8 as the
            // default submit row for comparison.
            if (row == 9)
                submit->setLoading(true);
            if (row == 10) {
                submit->setSubmitTitle(QStringLiteral("退出登录"));
                submit->submitButton()->setBackgroundImage(tk::Image::named(QStringLiteral("btn_red.png")));
            }
        }
        return cell;
    }
};

class DrawnSeparator : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        TNUIUtils::drawSeparator(painter, QRectF(rect()), QColor(0xDDDDDD), 15);
        painter.setPen(QColor(0x333333));
        // The label starts 15 from the left, the inset given to drawSeparator, with its bottom
        // edge raised 2.
        painter.drawText(rect().adjusted(15, 0, 0, -2), Qt::AlignVCenter, QStringLiteral("drawSeparator"));
    }
};

// Every view gets the same colours, points and size, so only the implement method, 0, 1 or 2 here,
// differs between them.
LGGradientBackgroundView *gradient(int method)
{
    auto *view = new LGGradientBackgroundView;
    view->setImplementMethod(method);
    view->setInputColor0(QColor(0xF5A623));
    view->setInputColor1(QColor(0x0091FF));
    view->setInputPoint0(QPointF(0.2, 0));
    view->setInputPoint1(QPointF(0.8, 1));
    view->setFixedSize(115, 60);
    return view;
}

class KitGalleryTest : public ::testing::Test
{
protected:
    // Drops the network manager's cached connections once this test's fake service is done with.
    void TearDown() override { fd::NetworkAccess::manager()->clearConnectionCache(); }
    FakeService service;
};

} // namespace

TEST_F(KitGalleryTest, EveryRowAndViewInOneWindow)
{
    // The picture is served as a PNG; photoUrl joins the service's base URL with the same path.
    service.on(QStringLiteral("photos/gallery.png"), Reply::text(png(picture(QColor(0x2E8B57))), 200, "image/png"));
    const QString photoUrl = service.baseUrl() + QStringLiteral("/photos/gallery.png");

    QWidget gallery;
    gallery.setObjectName(QStringLiteral("gallery"));
    gallery.setAutoFillBackground(true);
    QPalette palette = gallery.palette();
    palette.setColor(QPalette::Window, QColor(0xF0F2F5));
    gallery.setPalette(palette);
    auto *columns = new QHBoxLayout(&gallery);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(10);

    // Left: the form rows, the bar with the back button, a drawn separator, the next-button bar.
    auto *left = new QVBoxLayout;
    left->setSpacing(8);
    Rows rows;
    auto *table = new tk::TableView;
    table->setFixedSize(375, 560);
    // Duplicate names register the same name-to-class pair again.
    for (const QString &name : rows.names)
        table->registerClass(name, name);
    table->setDataSource(&rows);
    left->addWidget(table);

    auto *bar = new tk::NavigationBar;
    bar->setFixedSize(375, 44);
    TNUIUtils::navigationBarAppearance(bar);
    // The item's custom view is moved onto the bar at (10, 12) and shown, so the bar displays the
    // back button without a navigation controller.
    std::unique_ptr<tk::BarButtonItem> back(TNUIUtils::backButtonWithTarget(&gallery, [] {}));
    back->customView()->setParent(bar);
    back->customView()->move(10, 12);
    back->customView()->show();
    left->addWidget(bar);

    auto *separator = new DrawnSeparator;
    separator->setFixedSize(375, 40);
    left->addWidget(separator);

    auto *next = new TNNextButtonView(QRect(0, 0, 375, 44));
    next->setFixedSize(375, 44);
    left->addWidget(next);
    // The second bar differs from the first only by its title, so the default title shows beside a
    // set one.
    auto *contact = new TNNextButtonView(QRect(0, 0, 375, 44));
    contact->setButtonTitle(QStringLiteral("新建联系人"));
    contact->setFixedSize(375, 44);
    left->addWidget(contact);
    left->addStretch(1);
    columns->addLayout(left);

    // Right: placeholders, photos, tiles, gradients, the transparent navigation, the preview and a message.
    auto *right = new QVBoxLayout;
    right->setSpacing(8);
    auto *empty = new TNEmptyView(QRect(0, 0, 375, 70), QStringLiteral("暂无记录"));
    empty->setBackgroundColor(Qt::white);
    empty->setFixedSize(375, 70);
    right->addWidget(empty);

    auto *login = new TNLoginRequireView(QRect(0, 0, 375, 150));
    login->setBackgroundColor(Qt::white);
    login->loginButton()->setBackgroundImage(tk::Image::named(QStringLiteral("btn_yellow.png")));
    login->setFixedSize(375, 150);
    right->addWidget(login);

    auto *photos = new QHBoxLayout;
    auto *photo = new TNPhotoImageView(QRect(0, 0, 110, 100));
    photo->setFixedSize(110, 100);
    photo->setPhotoUrl(photoUrl);
    // Given no URL, this one shows the grey background of a photo view that has nothing loaded.
    auto *unloaded = new TNPhotoImageView(QRect(0, 0, 110, 100));
    unloaded->setFixedSize(110, 100);
    unloaded->photoImageView()->setBackgroundColor(QColor(0xDDDDDD));
    photos->addWidget(photo);
    photos->addWidget(unloaded);
    photos->addStretch(1);
    right->addLayout(photos);

    auto *tiles = new QHBoxLayout;
    tiles->setSpacing(0);
    const QList<QPair<QColor, QString>> shortcuts{
        {QColor(0xF5A623), QStringLiteral("发货")}, {QColor(0x0091FF), QStringLiteral("查运单")},
        {QColor(0x2E8B57), QStringLiteral("常用联系人")}};
    for (const auto &s : shortcuts) {
        // Each tile gets two icons of its colour, the second darker.
        auto *tile = new TNShortcutView(icon(s.first), icon(s.first.darker()), s.second);
        tile->setBackgroundColor(Qt::white);
        tile->setFixedSize(125, 80);
        tiles->addWidget(tile);
    }
    right->addLayout(tiles);

    auto *gradients = new QHBoxLayout;
    for (int method : {0, 1, 2})
        gradients->addWidget(gradient(method));
    gradients->addStretch(1);
    right->addLayout(gradients);

    // The transparent bar over a coloured screen, with a preview pushed on it.
    auto *root = new tk::ViewController;
    root->setTitle(QStringLiteral("透明导航"));
    TNNavigationController navigation(root);
    navigation.view()->setFixedSize(375, 250);
    auto *backdrop = new tk::View;
    backdrop->setBackgroundColor(QColor(0x7FB8E8));
    // The navigation's view goes into a coloured backdrop so the transparent bar is seen over that
    // colour.
    navigation.view()->setParent(backdrop);
    backdrop->setFixedSize(375, 250);
    right->addWidget(backdrop);

    // The message overlay, hosted in a panel of its own so the rest stays readable.
    auto *messagePanel = new tk::View;
    messagePanel->setBackgroundColor(Qt::white);
    messagePanel->setFixedSize(375, 130);
    right->addWidget(messagePanel);
    right->addStretch(1);
    columns->addLayout(right);

    gallery.resize(760, 1000);
    gallery.show();
    // Loaded after show, so the rows are made for the table's laid-out size.
    table->reloadData();

    // The loader stores the picture; the preview then shows the stored file.
    TARN_WAIT_UNTIL(!photo->photoImageView()->image().isNull());
    // The file URL is only set once the disk copy exists, which the preview then opens.
    TARN_WAIT_UNTIL(tk::RemoteImageLoader::shared()->isOnDisk(photoUrl));
    auto *preview = new TNPreviewController;
    preview->setFileUrl(photoUrl);
    navigation.pushViewController(preview, false);
    TARN_WAIT_UNTIL(preview->isShowingFile());

    // The overlay is hosted in its panel; the host is reset to null at the end so later tests get
    // the default host.
    tk::MessageOverlay::setHostWindow(messagePanel);
    TNUIUtils::showErrorMsg(QStringLiteral("保存失败 :("));
    tarn::test::settle();

    // Every piece is on screen.
    for (int row = 0; row < rows.names.size(); ++row) {
        tk::TableViewCell *cell = table->cellForRowAtIndexPath(IndexPath(row, 0));
        ASSERT_NE(cell, nullptr) << row;
        EXPECT_TRUE(cell->isVisible()) << row;
    }
    for (QWidget *w : std::initializer_list<QWidget *>{bar, back->customView(), next, empty, login, photo, backdrop,
                                                       navigation.view(), tk::MessageOverlay::shared()})
        EXPECT_TRUE(w->isVisible()) << w->metaObject()->className();
    // showErrorMsg is expected to present the overlay in the dark style.
    EXPECT_EQ(tk::MessageOverlay::shared()->style(), tk::MessageOverlay::Style::Dark);

    // The picture is written only when TARN_SHOTS is set and not empty; the plain run checks
    // visibility alone.
    if (!qEnvironmentVariableIsEmpty("TARN_SHOTS")) {
        const QString path = ui::saveShot(&gallery, QStringLiteral("ui_kit_gallery"));
        EXPECT_FALSE(path.isEmpty());
        const QImage shot(path);
        // The shot must be at least the 760 by 1000 the gallery was resized to.
        EXPECT_GE(shot.width(), 760);
        EXPECT_GE(shot.height(), 1000);
    }
    // The message is hidden before the host is reset, so no overlay is left on the panel when it
    // goes.
    TNUIUtils::hideMsg();
    tk::MessageOverlay::setHostWindow(nullptr);
}
