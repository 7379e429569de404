// The city pair row on its own: placeholders, the swap in place with the arrow's half turn, taps on either half.
#include <QVariantAnimation>
#include <gtest/gtest.h>

#include "lines/TNHomeOrderCityCell.h"
#include "platform/ui/Font.h"
#include "support/TestSupport.h"
#include "support/UiDriver.h"

namespace ui = tarn::test::ui;

namespace {

// Owner records the cell from each change callback and each side request in order, so tests check
// both count and order.
class Owner : public QObject, public TNHomeOrderCityCellDelegate
{
public:
    void didAddressChanged(TNHomeOrderCityCell *cell) override { changed.append(cell); }
    void shouldSelectStartCity() override { sides.append(QStringLiteral("start")); }
    void shouldSelectEndCity() override { sides.append(QStringLiteral("end")); }
    QList<TNHomeOrderCityCell *> changed;
    QStringList sides;
};

// Answers only the required operations.
class QuietOwner : public QObject, public TNHomeOrderCityCellDelegate
{
public:
    // Only the two side requests are overridden, and didAddressChanged is left to the base. The
    // last test sets this as delegate and checks that a swap still updates the row.
    void shouldSelectStartCity() override {}
    void shouldSelectEndCity() override {}
};

// lineOf always sets the id and the start address number. A null start or end string leaves that
// side's province, city and coordinates unset, so lineOf("武汉市", QString()) gives a line with only
// a start side.
std::shared_ptr<TNLine> lineOf(const QString &start, const QString &end)
{
    auto line = std::make_shared<TNLine>();
    line->setId(QStringLiteral("L1"));
    line->setStartAddressNo(QStringLiteral("420100"));
    if (!start.isNull()) {
        line->setStartProvince(QStringLiteral("湖北省"));
        line->setStartCity(start);
        line->setStartLatitude(30.59);
        line->setStartLongitude(114.30);
    }
    if (!end.isNull()) {
        line->setEndProvince(QStringLiteral("广东省"));
        line->setEndCity(end);
        line->setEndLatitude(23.13);
    }
    return line;
}

// finishRotation jumps the arrow animation to its end so that angle checks need not wait. It does
// nothing when no animation exists.
void finishRotation(TNHomeOrderCityCell &cell)
{
    if (QVariantAnimation *animation = cell.rotationAnimation())
        animation->setCurrentTime(animation->duration());
}

class CityPairRow : public ::testing::Test
{
protected:
    // The delegate is set before the cell is shown, so the first tap already reports.
    void SetUp() override
    {
        cell.resize(375, TNHomeOrderCityCell::kContainerHeight);
        cell.setDelegate(&owner);
        cell.show();
        tarn::test::settle();
    }
    // owner is declared before cell, so it outlives the cell's destruction.
    Owner owner;
    TNHomeOrderCityCell cell;
};

} // namespace

// With no line set, a swap only turns the arrow and reports the change; the line stays null and
// the fields stay empty.
TEST_F(CityPairRow, WithoutLineShowsPlaceholdersAndSwapOnlyTurnsTheArrowAndReports)
{
    EXPECT_EQ(cell.preferredHeight(375), 50);
    EXPECT_EQ(cell.startLabel()->text(), "发货地");
    EXPECT_EQ(cell.endLabel()->text(), "收货地");
    EXPECT_EQ(cell.startAddressTextField()->placeholder(), "请选择发货地");
    EXPECT_EQ(cell.endAddressTextField()->placeholder(), "请选择收货地");
    EXPECT_TRUE(cell.startAddressTextField()->text().isEmpty());
    EXPECT_EQ(cell.startLabel()->textColor(), QColor(173, 173, 173));
    EXPECT_EQ(cell.startAddressTextField()->textColor(), QColor(102, 102, 102));
    EXPECT_EQ(tk::Font::sizeOf(cell.startLabel()->font()), 13);
    EXPECT_EQ(tk::Font::sizeOf(cell.endAddressTextField()->font()), 14);
    EXPECT_EQ(cell.transformButton()->size(), QSize(36, 36));
    // The button is centred when x*2+36 equals the container width. For a width of 375 that is x =
    // 169.5, so 169 or 170 each pass within 1.
    EXPECT_LE(std::abs(cell.transformButton()->x() * 2 + 36 - cell.containerView()->width()), 1); // centred
    // Each select button covers its text field exactly, so a tap on a field lands on the button.
    EXPECT_EQ(cell.startAddressSelectButton()->geometry(), cell.startAddressTextField()->geometry());
    EXPECT_EQ(cell.endAddressSelectButton()->geometry(), cell.endAddressTextField()->geometry());

    ASSERT_TRUE(ui::tap(cell.transformButton()));
    EXPECT_EQ(owner.changed, QList<TNHomeOrderCityCell *>{&cell});
    EXPECT_EQ(cell.line(), nullptr);
    EXPECT_TRUE(cell.startAddressTextField()->text().isEmpty());
    EXPECT_TRUE(cell.transformButtonDidTouch());
    ASSERT_NE(cell.rotationAnimation(), nullptr);
    // The duration is in milliseconds, as QVariantAnimation reports it.
    EXPECT_EQ(cell.rotationAnimation()->duration(), 300);
    const tk::Image before = tk::Image::named(QStringLiteral("address_switch_btn.png"));
    finishRotation(cell);
    EXPECT_FLOAT_EQ(cell.arrowAngle(), 3.1415927f);
    // The turned arrow covers as much of its picture as the arrow at rest (turned whole, not shrunk).
    const tk::Image turned = cell.transformButton()->backgroundImage();
    ASSERT_FALSE(before.isNull());
    EXPECT_EQ(turned.size(), before.size());
    // opaque counts pixels with alpha above 128. The turned picture must be within a tenth of the
    // resting count: 1000 opaque pixels at rest allows 900 to 1100, so a shrunk or clipped turn
    // fails.
    auto opaque = [](const QImage &image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += qAlpha(image.pixel(x, y)) > 128;
        return n;
    };
    const int rest = opaque(before.image());
    EXPECT_NEAR(opaque(turned.image()), rest, rest / 10);
}

TEST_F(CityPairRow, SwapWithOnlyTheStartCityMovesItRightAndTwoSwapsComeBack)
{
    auto line = lineOf(QStringLiteral("武汉市"), QString());
    cell.setLine(line);
    EXPECT_EQ(cell.startAddressTextField()->text(), "武汉市");
    EXPECT_TRUE(cell.endAddressTextField()->text().isEmpty());

    ASSERT_TRUE(ui::tap(cell.transformButton()));
    // The same TNLine object comes back with its sides exchanged, and its end province is now the
    // former start province.
    EXPECT_EQ(cell.line(), line); // swapped in place
    EXPECT_TRUE(cell.startAddressTextField()->text().isEmpty());
    EXPECT_EQ(cell.endAddressTextField()->text(), "武汉市");
    EXPECT_EQ(line->endProvince(), "湖北省");
    // A swap clears the line's id.
    EXPECT_TRUE(line->id().isNull());

    finishRotation(cell);
    ASSERT_TRUE(ui::tap(cell.transformButton()));
    finishRotation(cell);
    EXPECT_EQ(cell.startAddressTextField()->text(), "武汉市");
    EXPECT_TRUE(cell.endAddressTextField()->text().isEmpty());
    EXPECT_TRUE(line->id().isNull());
    // After two swaps the city text is back, but the id and the start address number are still
    // null.
    EXPECT_TRUE(line->startAddressNo().isNull());
    // The touched flag and the half turn toggle with each tap, so two taps bring back false and an
    // angle of 0.
    EXPECT_FALSE(cell.transformButtonDidTouch());
    EXPECT_FLOAT_EQ(cell.arrowAngle(), 0.f);
    EXPECT_EQ(owner.changed.size(), 2);
}

// setLine changes only the text; the turned arrow and its flag stay as they were.
TEST_F(CityPairRow, SetLineLeavesTheArrowWhereItIs)
{
    ASSERT_TRUE(ui::tap(cell.transformButton()));
    finishRotation(cell);
    cell.setLine(lineOf(QStringLiteral("北京市"), QStringLiteral("上海市")));
    EXPECT_TRUE(cell.transformButtonDidTouch());
    EXPECT_FLOAT_EQ(cell.arrowAngle(), 3.1415927f);
    EXPECT_EQ(cell.startAddressTextField()->text(), "北京市");
    EXPECT_EQ(cell.endAddressTextField()->text(), "上海市");
}

TEST_F(CityPairRow, TapsOnEitherHalfAskForThatSideAndNeverTheKeyboard)
{
    // The tap at (4, 4) near the corner shows the whole button area reports the start side, not
    // just its centre.
    ASSERT_TRUE(ui::tapAt(cell.startAddressSelectButton(), QPoint(4, 4)));
    ASSERT_TRUE(ui::tap(cell.endAddressSelectButton()));
    EXPECT_EQ(owner.sides, (QStringList{"start", "end"}));
    EXPECT_FALSE(cell.startAddressTextField()->isFirstResponder());
    EXPECT_FALSE(cell.endAddressTextField()->isFirstResponder());
    // textFieldShouldBeginEditing returns false for both fields, which keeps the keyboard from
    // opening.
    EXPECT_EQ(cell.textFieldShouldBeginEditing(cell.startAddressTextField()), false);
    EXPECT_EQ(cell.textFieldShouldBeginEditing(cell.endAddressTextField()), false);
}

TEST_F(CityPairRow, DelegateWithoutChangeHandlerGetsNothingAndTheRowStillUpdates)
{
    QuietOwner quiet;
    // Replacing the delegate means owner.changed stays empty, so the earlier delegate is no longer
    // called.
    cell.setDelegate(&quiet);
    cell.setLine(lineOf(QStringLiteral("长沙市"), QStringLiteral("成都市")));
    ASSERT_TRUE(ui::tap(cell.transformButton()));
    EXPECT_EQ(cell.startAddressTextField()->text(), "成都市");
    EXPECT_EQ(cell.endAddressTextField()->text(), "长沙市");
    EXPECT_TRUE(owner.changed.isEmpty());
}
