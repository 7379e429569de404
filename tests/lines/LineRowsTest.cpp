// The quantity and cargo-type rows, the result panels and the bottom bar, driven with real events.
#include <gtest/gtest.h>

#include <limits>

#include "LinesTestSupport.h"
#include "app/TNAPIConfigGetManager.h"
#include "lines/TNLeftRightButtonView.h"
#include "lines/TNLineCargoQuantityCell.h"
#include "lines/TNLineCargoTypeCell.h"
#include "lines/TNLineInfoCell.h"
#include "lines/TNLineInfoCell2.h"
#include "lines/TNLineInfoEmptyCell.h"
#include "lines/TNLineSearchResponse.h"
#include "platform/ui/FirstResponder.h"

namespace ui = tarn::test::ui;

namespace {

// Keeps every report as a (quantity, category code) pair so a test can check both how many reports
// came and what each carried.
class QuantityDelegate : public QObject, public TNLineCargoQuantityCellDelegate
{
public:
    void didQuantityChanged(TNLineCargoQuantityCell *cell) override
    {
        reports << qMakePair(cell->quantity(), cell->transportCategoryCode());
    }
    QList<QPair<quint64, qint64>> reports;
};

// Keeps each tap as its side and the button's tag, e.g. "left:1", so order and source can be
// checked together.
class BarDelegate : public QObject, public TNLeftRightViewDelegate
{
public:
    void didTouchUpLeftButton(tk::Button *button) override { taps << QStringLiteral("left:%1").arg(button->tag()); }
    void didTouchUpRightButton(tk::Button *button) override { taps << QStringLiteral("right:%1").arg(button->tag()); }
    QStringList taps;
};

// A top-level widget of phone width holding `view`, shown so taps reach it.
struct Host
{
    // Parenting the view to the window makes the window own and delete it; settle lets the show
    // and layout events run before anything is measured or tapped.
    explicit Host(QWidget *view, int height)
    {
        view->setParent(&window);
        view->setGeometry(0, 0, 375, height);
        window.resize(375, height);
        window.show();
        tarn::test::settle();
    }
    QWidget window;
};

} // namespace

TEST(LineRows, QuantityIsTheLeadingWholeNumberWithoutSign)
{
    struct Case
    {
        QString text;
        quint64 quantity;
    };
    // Leading blanks and a sign are skipped and digits are read up to the first non-digit, so
    // "12.7" gives 12 and "  +8t" gives 8; a minus only flips the sign of the magnitude, and
    // magnitudes clamp to 2147483647 for positives and 2147483648 for negatives, so "-99999999999"
    // gives 2147483648.
    const QList<Case> cases{
        {"", 0},           {"12", 12},        {"12.7", 12},   {"0.5", 0},
        {"-3", 3},         {"  +8t", 8},      {"7.9", 7},     {"abc", 0},
        {"99999999999", 2147483647},          {"-2147483648", 2147483648u},
        {"-99999999999", 2147483648u},        {"2147483647", 2147483647},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TNLineCargoQuantityCell::quantityOfText(c.text), c.quantity) << c.text.toStdString();
}

TEST(LineRows, QuantityRowSwitchesUnitAndReportsOnChangeAndEndOfEdit)
{
    auto *cell = new TNLineCargoQuantityCell;
    Host host(cell, 64);
    QuantityDelegate delegate;
    cell->setDelegate(&delegate);
    // The row starts on the heavy segment: unit 吨, category code 0, quantity 0.
    EXPECT_EQ(cell->types(), (QStringList{"重货", "泡货"}));
    EXPECT_EQ(cell->typeSegmentedControl()->selectedSegmentIndex(), 0);
    EXPECT_EQ(cell->unitLabel()->text(), "吨");
    EXPECT_EQ(cell->textField()->placeholder(), "请输入吨位");
    EXPECT_EQ(cell->typeLabel()->text(), "重量/体积");
    EXPECT_EQ(cell->containerView()->height(), 44);
    EXPECT_EQ(cell->quantity(), 0u);
    // The grey unit box lies inside the container's border, which stays visible round it.
    const QRect inside = cell->containerView()->rect().adjusted(1, 1, -1, -1);
    EXPECT_TRUE(inside.contains(cell->textFieldRightView()->geometry()))
        << "unit box over the border";

    // Typing alone reports nothing; ending the edit reports once, (7, 0).
    ASSERT_TRUE(ui::type(cell->textField(), "7"));
    EXPECT_TRUE(delegate.reports.isEmpty()); // typing alone reports nothing
    cell->textField()->resignFirstResponder();
    ASSERT_EQ(delegate.reports.size(), 1);
    EXPECT_EQ(delegate.reports.last(), qMakePair(quint64(7), qint64(0)));

    // Switching the segment reports at once with the same quantity and code 1; unit and
    // placeholder follow the segment while the typed text is kept.
    ASSERT_TRUE(ui::tapSegment(cell->typeSegmentedControl(), 1));
    ASSERT_EQ(delegate.reports.size(), 2);
    EXPECT_EQ(delegate.reports.last(), qMakePair(quint64(7), qint64(1)));
    EXPECT_EQ(cell->unitLabel()->text(), "立方");
    EXPECT_EQ(cell->textField()->placeholder(), "请输入立方数");
    EXPECT_EQ(cell->textField()->text(), "7");
    ASSERT_TRUE(ui::tapSegment(cell->typeSegmentedControl(), 0));
    EXPECT_EQ(cell->unitLabel()->text(), "吨");
}

TEST(LineRows, CargoTypeRowShowsTheTypeAndNeverOpensAKeyboard)
{
    auto *cell = new TNLineCargoTypeCell;
    Host host(cell, 54);
    EXPECT_EQ(cell->typeTextField()->placeholder(), "请选择货物类型");
    EXPECT_EQ(cell->typeLabel()->text(), "货物类型");
    EXPECT_EQ(cell->typeTextField()->textColor(), QColor(0x666666));
    auto type = std::make_shared<TNCargoType>();
    type->setName("家具");
    cell->setCargoType(type);
    EXPECT_EQ(cell->typeTextField()->text(), "家具");
    EXPECT_EQ(cell->cargoType(), type);
    // A null type empties the field; choosing a type in the picker fills it just as setCargoType
    // does.
    cell->setCargoType(nullptr);
    EXPECT_TRUE(cell->typeTextField()->text().isEmpty());
    cell->didSelectCargoType(type);
    EXPECT_EQ(cell->typeTextField()->text(), "家具");

    // A press where the field shows goes to the row: the field lets the mouse through.
    tk::TextField *field = cell->typeTextField();
    // The field lets the mouse through, so a tap on it reaches the row and the field never takes
    // focus; asked directly, it refuses to begin editing.
    ASSERT_TRUE(ui::tapAt(cell, field->mapTo(cell, field->rect().center())));
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(cell->textFieldShouldBeginEditing(cell->typeTextField()), std::optional<bool>(false));
}

TEST(LineRows, PanelsShowTheResultsTextsAndTheHotline)
{
    auto *cell = new TNLineInfoCell2;
    Host host(cell, 180);
    TNLineSearchHeaderView *header = cell->headerView();
    EXPECT_EQ(header->timeLabel()->text(), "时效: 2-3天");
    EXPECT_EQ(header->amountTitleLabel()->text(), "预计费用");
    // The font's size is set either in pixels or in points; whichever is set must be 20.
    EXPECT_EQ(header->amountLabel()->font().pixelSize() > 0 ? header->amountLabel()->font().pixelSize()
                                                             : int(header->amountLabel()->font().pointSizeF()),
              20);
    EXPECT_EQ(header->timeLabel()->textColor(), QColor(255, 255, 255, 204));
    EXPECT_EQ(header->lineIcon3ImageView()->objectName(), "lineIcon3ImageView");

    auto response = TNLineSearchResponse::initWithDictionary(
        linestest::fixtureJson("line/search.do.json").toMap().value("data"));
    ASSERT_NE(response, nullptr);
    // Keeping only the first offer leaves no light offer, so the light price label stays empty.
    response->setOffers(QList<std::shared_ptr<TNLineOffer>>{response->offers()->first()}); // no light offer
    // Quantity 7 at the heavy price 0.85 gives 5.95, shown truncated as "5".
    response->setQuantity(7);
    cell->updateViewWithData(response.get());
    EXPECT_EQ(header->timeLabel()->text(), "时效: 2-3天");
    EXPECT_EQ(header->heavyPriceLabel()->text(), "重货: 0.85/元/公斤");
    EXPECT_EQ(header->lightPriceLabel()->text(), "");
    EXPECT_EQ(header->distanceLabel()->text(), "距离: 1004公里");
    EXPECT_EQ(header->amountLabel()->text(), "5");
    // Top to bottom: heavy price, light price, time; distance above the icons at the right.
    EXPECT_LT(header->heavyPriceLabel()->y(), header->lightPriceLabel()->y());
    EXPECT_LT(header->lightPriceLabel()->y(), header->timeLabel()->y());
    EXPECT_LT(header->lineIcon1ImageView()->x(), header->lineIcon4ImageView()->x());
    EXPECT_LT(header->distanceLabel()->y(), header->lineIcon4ImageView()->y());

    // The empty panel reads the hotline once, when made.
    auto *empty = new TNLineInfoEmptyCell;
    Host emptyHost(empty, 100);
    EXPECT_EQ(empty->emptyView()->amountLabel()->text(), "人工报价");
    const QString hotline = TNAPIConfigGetManager::instance()->configForHotLine();
    EXPECT_FALSE(hotline.isEmpty());
    EXPECT_EQ(empty->emptyView()->amountTitleLabel()->text(), hotline);
    EXPECT_EQ(empty->emptyView()->height(), 100);

    // The combined cell shows its empty panel with the container capped at 100 until data arrives,
    // then the header with the cap at 180.
    auto *both = new TNLineInfoCell;
    Host bothHost(both, 180);
    EXPECT_TRUE(both->headerView()->isHidden());
    EXPECT_FALSE(both->emptyView()->isHidden());
    EXPECT_EQ(both->containerView()->maximumHeight(), 100);
    both->updateViewWithData(response.get());
    EXPECT_FALSE(both->headerView()->isHidden());
    EXPECT_TRUE(both->emptyView()->isHidden());
    EXPECT_EQ(both->containerView()->maximumHeight(), 180);
    EXPECT_EQ(both->headerView()->amountLabel()->text(), "5");
}

TEST(LineRows, BottomBarReportsItsButtonsAndADisabledOneNothing)
{
    auto *bar = new TNLeftRightButtonView(QRect(0, 0, 375, 44));
    Host host(bar, 44);
    BarDelegate delegate;
    bar->setDelegate(&delegate);
    EXPECT_EQ(bar->leftButton()->currentTitle(), "立即发货");
    EXPECT_EQ(bar->rightButton()->currentTitle(), "人工报价");
    // Left button: x 8, width 375 / 2 - 12 = 175, height 38; the right button ends 8 pixels from
    // the bar's right edge.
    EXPECT_EQ(bar->leftButton()->geometry(), QRect(8, 0, 375 / 2 - 12, 38));
    EXPECT_EQ(bar->rightButton()->geometry().right(), 375 - 8 - 1);
    EXPECT_EQ(bar->backgroundColor(), QColor(0xF0F2F5));
    for (tk::Button *button : {bar->leftButton(), bar->rightButton()}) {
        // Rounded as drawn: the corner pixel is outside, the middle of an edge inside.
        const QRegion shape = button->mask();
        EXPECT_FALSE(shape.contains(QPoint(0, 0))) << button->currentTitle().toStdString();
        EXPECT_FALSE(shape.contains(QPoint(button->width() - 1, button->height() - 1)));
        EXPECT_TRUE(shape.contains(QPoint(button->width() / 2, 0)));
    }

    ASSERT_TRUE(ui::tap(bar->leftButton()));
    ASSERT_TRUE(ui::tap(bar->rightButton()));
    // The buttons carry tags 1 and 2, and each tap reports the side it came from.
    EXPECT_EQ(delegate.taps, (QStringList{"left:1", "right:2"}));
    // A disabled left button draws its title at half alpha and its taps report nothing.
    bar->leftButton()->setEnabled(false);
    EXPECT_EQ(bar->leftButton()->currentTitleColor(), QColor(255, 255, 255, 128));
    EXPECT_EQ(bar->rightButton()->currentTitleColor(), QColor(Qt::white));
    ui::tap(bar->leftButton());
    EXPECT_EQ(delegate.taps.size(), 2);
    // Called directly with another tag, the disabled button still adds no report.
    bar->leftButton()->setTag(7);
    bar->buttonTouchUp(bar->leftButton());
    EXPECT_EQ(delegate.taps.size(), 2);

    bar->setLeftButtonTitle("发货");
    EXPECT_EQ(bar->leftButton()->currentTitle(), "发货");
    EXPECT_EQ(bar->leftButtonTitle(), "发货");
}
