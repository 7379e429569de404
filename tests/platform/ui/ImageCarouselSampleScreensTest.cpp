// Sample screens of the lists, pictures, overlays and forms pieces; with TARN_SHOTS=<dir> each saves a PNG.
#include "platform/foundation/NetworkAccess.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/FormModel.h"
#include "platform/ui/ImageCarousel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/Label.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/MessageOverlay.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

#include "support/FakeService.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using tarn::test::FakeService;
using tarn::test::Reply;

namespace {

// Saves the window as <TARN_SHOTS>/<name>.png when shots are asked for; answers whether the file is readable.
bool saveShot(QWidget *window, const QString &name)
{
    // Without TARN_SHOTS no file is written and the shot counts as a success, so the tests pass
    // the same either way.
    const QString dir = qEnvironmentVariable("TARN_SHOTS");
    if (dir.isEmpty())
        return true;
    QDir().mkpath(dir);
    const QString path = dir + "/" + name + ".png";
    // grab() paints the window into a pixmap; a failed write and a file that does not load back as
    // an image both give false.
    if (!window->grab().save(path, "PNG"))
        return false;
    return !QImage(path).isNull();
}

// Encodes a 750×378 PNG of one colour with the text centred in white at 64 pixels, to be served as
// the bytes of a remote picture.
QByteArray banner(QColor color, const QString &text)
{
    QImage image(750, 378, QImage::Format_RGB32);
    image.fill(color);
    QPainter p(&image);
    QFont font = p.font();
    font.setPixelSize(64);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(image.rect(), Qt::AlignCenter, text);
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Serves count rows, each 44 pixels high and made from the "Waybill" reusable cell.
struct Waybills : QObject, tk::TableViewDataSource, tk::TableViewDelegate
{
    int count = 20;
    int numberOfRowsInSection(tk::TableView *, int) override { return count; }
    tk::TableViewCell *cellForRowAtIndexPath(tk::TableView *table, const tk::IndexPath &ip) override
    {
        tk::TableViewCell *cell = table->dequeueReusableCell("Waybill", ip);
        // Row numbers start at 1 and are padded with zeros to four digits, so row 0 ends in
        // "0001".
        cell->textLabel()->setText(QString("运单 TN2026%1  上海 → 广州").arg(ip.row() + 1, 4, 10, QChar('0')));
        return cell;
    }
    std::optional<qreal> heightForRowAtIndexPath(tk::TableView *, const tk::IndexPath &) override { return 44; }
};

class SampleScreensTest : public ::testing::Test
{
protected:
    // Clears the shared network access manager's connection cache after each test, since each test
    // talks to its own FakeService.
    void TearDown() override { fd::NetworkAccess::manager()->clearConnectionCache(); }
};

} // namespace

TEST_F(SampleScreensTest, ListWithPullToRefreshAndLoadMore)
{
    QWidget window;
    window.resize(375, 667);
    auto *table = new tk::TableView(tk::TableView::Style::Plain, &window);
    table->setGeometry(window.rect());
    // The factory registered under "Waybill" builds the cells that dequeueReusableCell hands out.
    table->registerFactory("Waybill", [] { return new tk::TableViewCell(tk::TableViewCell::Style::Default, "Waybill"); });
    Waybills rows;
    table->setDataSource(&rows);
    table->setDelegate(&rows);
    int pages = 1;
    tk::LoadMoreFooter *footer = nullptr;
    int reloads = 0;
    // Refreshing counts a reload and goes back to the first page; the footer's action below adds a
    // page.
    auto *header = new tk::RefreshHeader(&window, [&] {
        ++reloads;
        pages = 1;
    });
    header->attachTo(table);
    footer = new tk::LoadMoreFooter(&window, [&] { ++pages; });
    footer->attachTo(table);
    window.show();
    table->reloadData();
    table->layoutIfNeeded();

    // A finger pulls the list down from its second row and lets go.
    QWidget *row = table->cellForRowAtIndexPath(tk::IndexPath(1, 0));
    ASSERT_NE(row, nullptr);
    const QPoint start(100, 20);
    QTest::mousePress(row, Qt::LeftButton, {}, start);
    // Fourteen moves of 10 pixels drag 140 pixels down before the release; the checks below expect
    // that to start a refresh and run its action once.
    for (int step = 10; step <= 140; step += 10)
        QTest::mouseMove(row, start + QPoint(0, step));
    QTest::mouseRelease(row, Qt::LeftButton, {}, start + QPoint(0, 140));
    EXPECT_TRUE(header->isRefreshing());
    EXPECT_EQ(reloads, 1);
    EXPECT_TRUE(header->isVisible());
    EXPECT_TRUE(saveShot(&window, "ui2-list-refreshing"));
    // Ends the refresh before the list is scrolled to its end.
    header->endRefreshing();

    // Scrolling to the bottom runs the footer's action once, taking pages from 1 to 2.
    table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum());
    EXPECT_EQ(pages, 2);
    rows.count = 40;
    table->reloadData();
    table->layoutIfNeeded();
    // The second page brings 40 rows; marking the footer as out of data makes the next scroll to
    // the bottom leave pages at 2 and show the no-more text.
    footer->endRefreshingWithNoMoreData();
    table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum());
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(footer->stateText(), "没有更多数据了");
    table->layoutIfNeeded(); // the rows scrolled into view are made before the shot
    EXPECT_NE(table->cellForRowAtIndexPath(tk::IndexPath(39, 0)), nullptr);
    EXPECT_TRUE(saveShot(&window, "ui2-list-no-more"));
}

TEST_F(SampleScreensTest, CarouselOfRemotePictures)
{
    FakeService service;
    // Each path answers with a banner PNG of its own colour, served as image/png.
    service.on("ad/1.png", Reply::text(banner(QColor(0x00, 0x91, 0xFF), "云驼物流 1"), 200, "image/png"));
    service.on("ad/2.png", Reply::text(banner(QColor(0xFF, 0x98, 0x00), "特价线路 2"), 200, "image/png"));
    service.on("ad/3.png", Reply::text(banner(QColor(0x4C, 0xAF, 0x50), "运单查询 3"), 200, "image/png"));

    QWidget window;
    window.resize(375, 667);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    // A grey 375×189 placeholder, shown until the pictures have loaded.
    QImage placeholderPixels(375, 189, QImage::Format_RGB32);
    placeholderPixels.fill(QColor(0xDD, 0xDD, 0xDD));
    // Empty frame and no delegate: the layout gives the carousel its size, and the fixed height
    // matches the placeholder.
    auto *carousel = new tk::ImageCarousel(QRect(), nullptr, tk::Image(placeholderPixels), &window);
    carousel->setFixedHeight(189);
    layout->addWidget(carousel);
    layout->addStretch(1);
    window.show();
    const QString base = service.baseUrl();
    carousel->setImageURLStrings({base + "/ad/1.png", base + "/ad/2.png", base + "/ad/3.png"});
    // Waits until the third picture is in at its full 750×378, so the shot shows loaded pictures
    // and not the placeholder.
    TARN_WAIT_UNTIL(!carousel->imageViewAt(2)->image().isNull()
                    && carousel->imageViewAt(2)->image().size() == QSizeF(750, 378));
    carousel->scrollToIndex(1);
    // Scrolling to index 1 moves the page control to page 1.
    EXPECT_EQ(carousel->pageControl()->currentPage(), 1);
    EXPECT_TRUE(saveShot(&window, "ui2-carousel"));
}

TEST_F(SampleScreensTest, FormWithKeyboardBarDatePickerAndOverlay)
{
    // Set through static calls on the overlay's shared instance; the dark style is checked once an
    // error is shown.
    tk::MessageOverlay::setDefaultStyle(tk::MessageOverlay::Style::Dark);
    tk::MessageOverlay::setMinimumDismissTimeInterval(2.0);
    QWidget window;
    window.resize(375, 667);
    window.setAutoFillBackground(true);
    QPalette background = window.palette();
    background.setColor(QPalette::Window, QColor(0xF0, 0xF2, 0xF5));
    window.setPalette(background);
    auto *column = new QVBoxLayout(&window);
    column->setContentsMargins(8, 8, 8, 8);
    tk::FormModel form;
    const QStringList keys{"name", "phone", "date"};
    const QStringList titles{"姓名", "手机号码", "提货日期"};
    QList<tk::TextField *> fields;
    // For each key, in the order name, phone, date: a trimmed entry, a row with an 80-pixel title
    // and a text field, and a binding between the two.
    for (int i = 0; i < keys.size(); ++i) {
        form.addTextField(keys[i], true);
        auto *row = new QWidget(&window);
        auto *line = new QHBoxLayout(row);
        auto *title = new tk::Label(titles[i], row);
        title->setFixedWidth(80);
        auto *field = new tk::TextField(row);
        field->setObjectName(keys[i] + "Field");
        field->setBackgroundColor(Qt::white);
        field->setPlaceholder("请输入" + titles[i]);
        line->addWidget(title);
        line->addWidget(field, 1);
        column->addWidget(row);
        form.bind(keys[i], field);
        fields << field;
    }
    auto *remark = new tk::TextView(&window);
    remark->setPlaceholder("把您想说的告诉我们");
    remark->setFixedHeight(100);
    column->addWidget(remark);
    column->addStretch(1);
    // Set after binding, so the value shows in the bound name field.
    form.setValue("name", "张三");
    window.show();

    auto *picker = new tk::DatePicker;
    picker->setMinimumDate(QDateTime::currentDateTime().addDays(3));
    auto *km = tk::KeyboardManager::shared();
    // Once the date field takes focus it shows the picker in place of a keyboard.
    km->setInputView(fields[2], picker);
    // Cancel only drops focus; Done first writes the picker's date as month and day text into
    // "date", then drops focus.
    km->addCancelDone(fields[2], &window, [&] { fields[2]->resignFirstResponder(); },
                      [&] {
                          form.setValue("date", picker->date().toString("MM月dd日"));
                          fields[2]->resignFirstResponder();
                      });
    ASSERT_TRUE(fields[2]->becomeFirstResponder());
    EXPECT_TRUE(picker->isVisible());
    // The remark view is still empty, so its placeholder shows.
    EXPECT_TRUE(remark->isPlaceholderShown());
    tk::MessageOverlay::showError("请输入手机号码");
    EXPECT_EQ(tk::MessageOverlay::shared()->style(), tk::MessageOverlay::Style::Dark);
    EXPECT_TRUE(tk::MessageOverlay::shared()->isVisible());
    EXPECT_TRUE(saveShot(&window, "ui2-form"));

    // Clicking Done runs the done action, so "date" is filled while "name" keeps its value.
    km->doneButton()->click();
    EXPECT_FALSE(form.value("date").toString().isEmpty());
    EXPECT_EQ(form.value("name").toString(), "张三");
    tk::MessageOverlay::dismiss();
}
