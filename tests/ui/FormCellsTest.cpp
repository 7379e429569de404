// The shared form rows: declared fonts, colours and heights, rows made by class name in a real table, and the
// submit row's title, spinner and delegate.
#include <QLayout>
#include <QPointer>
#include <gtest/gtest.h>

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "support/TestSupport.h"
#include "support/UiDriver.h"
#include "ui/TNHomeSeparatorCell.h"
#include "ui/TNMineBaseCell.h"
#include "ui/TNSegmentedControlCell.h"
#include "ui/TNSeparatorLineCell.h"
#include "ui/TNSubmitButtonCell.h"
#include "ui/TNTextFieldCell.h"

namespace ui = tarn::test::ui;
using tk::IndexPath;

namespace {

// Expected RGB colours: #666666 for titles, #333333 for field text, #DDDDDD for separator
// hairlines and #F2F2F2 for the gap row's background.
const QColor kTitleGrey(0x66, 0x66, 0x66);
const QColor kTextGrey(0x33, 0x33, 0x33);
const QColor kLineGrey(0xDD, 0xDD, 0xDD);
const QColor kGapGrey(0xF2, 0xF2, 0xF2);

// A table listing its rows by class name, as the screens do.
class RowList : public QObject, public tk::TableViewDataSource
{
public:
    // Registers each name as both the reuse identifier and the class to make. Then it sizes the
    // table to 375 by 667, sets the data source, and shows and reloads the table, so the rows
    // exist and have geometry before a test asks for a cell or a height.
    explicit RowList(const QStringList &names) : names(names)
    {
        table.resize(375, 667);
        for (const QString &name : names)
            table.registerClass(name, name);
        table.setDataSource(this);
        table.show();
        table.reloadData();
    }
    // One section whose row count is the number of names; the section index is ignored.
    int numberOfRowsInSection(tk::TableView *, int) override { return names.size(); }
    tk::TableViewCell *cellForRowAtIndexPath(tk::TableView *tableView, const IndexPath &indexPath) override
    {
        // Dequeues by the row's name, so row i is an instance of the class named names[i].
        return tableView->dequeueReusableCell(names.at(indexPath.row()), indexPath);
    }
    template <typename T>
    T *cell(int row)
    {
        // Null when the cell at that row is not a T, because qobject_cast fails instead of
        // converting.
        return qobject_cast<T *>(table.cellForRowAtIndexPath(IndexPath(row, 0)));
    }
    // Row height as the table lays it out, which may differ from the cell's own content size.
    int height(int row) { return table.rectForRowAtIndexPath(IndexPath(row, 0)).height(); }

    QStringList names;
    tk::TableView table;
};

// Records each tapped button in order, so a test can count taps and check which button sent them.
class SubmitListener : public QObject, public TNSubmitButtonCellDelegate
{
public:
    QList<tk::Button *> taps;
    void didTouchUpSubmitButton(tk::Button *button) override { taps.append(button); }
};

// Adopts the protocol without implementing its operation.
class SilentListener : public QObject, public TNSubmitButtonCellDelegate
{
};

} // namespace

TEST(FormCellsTest, RowsMadeByClassNameHaveNoSelectionStyleAndTheirIdentifiers)
{
    const QStringList names{"TNTextFieldCell",    "TNSegmentedControlCell", "TNSeparatorLineCell",
                            "TNHomeSeparatorCell", "TNSubmitButtonCell",    "TNMineBaseCell"};
    for (const QString &name : names) {
        // Each class is made from its name alone through the registry and owned by unique_ptr. Its
        // reuse identifier is that name, no row is selectable, and only TNMineBaseCell shows a
        // disclosure indicator, since the expectation compares the indicator's presence with the
        // name test.
        std::unique_ptr<tk::TableViewCell> cell(tk::ClassRegistry::instance().createAs<tk::TableViewCell>(name));
        ASSERT_TRUE(cell) << name.toStdString();
        EXPECT_TRUE(tk::ClassRegistry::isKindOf(cell.get(), name));
        EXPECT_EQ(cell->reuseIdentifier(), name);
        EXPECT_EQ(cell->selectionStyle(), tk::TableViewCell::SelectionStyle::None) << name.toStdString();
        EXPECT_EQ(cell->accessoryType() == tk::TableViewCell::AccessoryType::DisclosureIndicator,
                  name == "TNMineBaseCell")
            << name.toStdString();
    }
}

TEST(FormCellsTest, TitlesAndFieldsHaveTheirFontsAndColours)
{
    TNTextFieldCell textRow;
    TNSegmentedControlCell segmentRow;
    TNMineBaseCell mineRow;
    // All three rows' titles share a 14-point font and title grey; SCOPED_TRACE names the row in
    // any failure.
    const struct
    {
        const char *name;
        tk::Label *label;
    } titles[] = {{"text field row", textRow.titleLabel()},
                  {"segment row", segmentRow.titleLabel()},
                  {"member row", mineRow.titleLabel()}};
    for (const auto &t : titles) {
        SCOPED_TRACE(t.name);
        EXPECT_DOUBLE_EQ(tk::Font::sizeOf(t.label->font()), 14);
        EXPECT_EQ(t.label->textColor(), kTitleGrey);
    }
    tk::TextField *field = textRow.valueTextField();
    // The field's declared size is 14, and it is set to shrink its text to fit the width, down to
    // 12.
    EXPECT_DOUBLE_EQ(tk::Font::sizeOf(field->declaredFont()), 14);
    EXPECT_EQ(field->textColor(), kTextGrey);
    EXPECT_TRUE(field->adjustsFontSizeToFitWidth());
    EXPECT_DOUBLE_EQ(field->minimumFontSize(), 12);
    // The getters answer the views made once, inside the row.
    EXPECT_EQ(textRow.valueTextField(), field);
    EXPECT_TRUE(textRow.contentView()->isAncestorOf(field));
    // Before anything is set, the segmented control has no segments and the member row's icon has
    // no image.
    EXPECT_EQ(segmentRow.valueSegmentedControl()->numberOfSegments(), 0);
    EXPECT_TRUE(mineRow.iconImageView()->image().isNull());
}

TEST(FormCellsTest, FieldAndControlStartEightyInAndKeepTheirRightInsets)
{
    RowList rows({"TNTextFieldCell", "TNSegmentedControlCell", "TNMineBaseCell"});
    auto *textRow = rows.cell<TNTextFieldCell>(0);
    auto *segmentRow = rows.cell<TNSegmentedControlCell>(1);
    auto *mineRow = rows.cell<TNMineBaseCell>(2);
    ASSERT_TRUE(textRow && segmentRow && mineRow);
    // Segments and a title are given first, and settle lets the layout run before any geometry is
    // read.
    segmentRow->valueSegmentedControl()->insertSegment(QStringLiteral("发货人"), 0);
    segmentRow->valueSegmentedControl()->insertSegment(QStringLiteral("收货人"), 1);
    textRow->titleLabel()->setText(QStringLiteral("联系人"));
    tarn::test::settle();

    const int width = textRow->contentView()->width();
    const QRect field = textRow->valueTextField()->geometry();
    EXPECT_EQ(field.left(), 80);
    // QRect::right() is left + width - 1, hence the + 1: the field's right edge stands 8 short of
    // the content view's right edge.
    EXPECT_EQ(width - (field.right() + 1), 8);
    EXPECT_EQ(textRow->titleLabel()->x(), 8);
    const QRect control = segmentRow->valueSegmentedControl()->geometry();
    EXPECT_EQ(control.left(), 80);
    // The segmented control leaves a wider right inset of 50, while its left edge matches the text
    // field's at 80.
    EXPECT_EQ(segmentRow->contentView()->width() - (control.right() + 1), 50);
    EXPECT_EQ(segmentRow->titleLabel()->x(), 8);
    // Member row: icon 8 in, the title 8 right of it, both centred vertically.
    mineRow->iconImageView()->setImage(tk::Image::named(QStringLiteral("btn_del.png")));
    mineRow->titleLabel()->setText(QStringLiteral("我的钱包"));
    tarn::test::settle();
    const QRect icon = mineRow->iconImageView()->geometry();
    EXPECT_EQ(icon.left(), 8);
    // Title x is the icon's right() + 1 + 8. For example, an icon 20 wide placed at 8 has right()
    // 27, so its title starts at 36.
    EXPECT_EQ(mineRow->titleLabel()->x(), icon.right() + 1 + 8);
    // The tolerance of 1 allows for integer halving of the content height.
    EXPECT_NEAR(icon.center().y(), mineRow->contentView()->height() / 2, 1);
}

TEST(FormCellsTest, SeparatorRowsAreGreyLinesAndGaps)
{
    // The hairline thickness checks below rely on this scale of 2, set before the rows are built.
    tk::Screen::setScale(2);
    // Rows 1 and 2 are the ones checked; the text field row and the submit row sit on either side
    // of them.
    RowList rows({"TNTextFieldCell", "TNSeparatorLineCell", "TNHomeSeparatorCell", "TNSubmitButtonCell"});
    auto *line = rows.cell<TNSeparatorLineCell>(1);
    auto *gap = rows.cell<TNHomeSeparatorCell>(2);
    ASSERT_TRUE(line && gap);

    EXPECT_EQ(line->lineView()->color(), kLineGrey);
    EXPECT_DOUBLE_EQ(line->lineView()->thickness(), 0.5);
    EXPECT_EQ(line->lineView()->width(), line->contentView()->width());
    // The line is the whole row.
    EXPECT_EQ(rows.height(1), line->lineView()->height());

    EXPECT_EQ(gap->contentView()->backgroundColor(), kGapGrey);
    for (tk::LineView *hairline : {gap->topView(), gap->bottomView()}) {
        EXPECT_EQ(hairline->color(), kLineGrey);
        EXPECT_DOUBLE_EQ(hairline->thickness(), 0.5); // one device pixel on a 2x screen
        EXPECT_EQ(hairline->width(), gap->contentView()->width());
    }
    EXPECT_EQ(gap->topView()->y(), 0);
    // An 8-point gap separates the two hairlines, and the row height is that 8 plus both
    // hairlines' heights; if each hairline were 1 high, the row would be 10.
    EXPECT_EQ(gap->bottomView()->y() - (gap->topView()->y() + gap->topView()->height()), 8);
    EXPECT_EQ(rows.height(2), 8 + gap->topView()->height() + gap->bottomView()->height());

    // The submit row at index 3 keeps its 68 height among the other rows too.
    EXPECT_EQ(rows.height(3), 68);
}

TEST(FormCellsTest, SubmitRowDeclaredValues)
{
    RowList rows({"TNSubmitButtonCell"});
    auto *cell = rows.cell<TNSubmitButtonCell>(0);
    ASSERT_NE(cell, nullptr);
    tk::Button *button = cell->submitButton();
    // Alpha 0 means the cell's own background is fully transparent.
    EXPECT_EQ(cell->backgroundColor().alpha(), 0);
    EXPECT_EQ(button->buttonType(), tk::Button::Type::Custom);
    EXPECT_EQ(button->titleColor(), QColor(Qt::white));
    EXPECT_EQ(button->backgroundImage().name(), "btn_yellow.png");
    EXPECT_FALSE(button->backgroundImage().isNull());
    EXPECT_DOUBLE_EQ(button->cornerRadius(), 5);
    EXPECT_FALSE(button->mask().isEmpty()); // clipped to the corners
    EXPECT_TRUE(button->isEnabled());
    const QRect frame = button->geometry();
    // 16 above, 20 on each side, 44 high and 8 below: 16 + 44 + 8 = 68, the row height checked at
    // the end.
    EXPECT_EQ(frame.top(), 16);
    EXPECT_EQ(frame.left(), 20);
    EXPECT_EQ(cell->contentView()->width() - (frame.right() + 1), 20);
    EXPECT_EQ(frame.height(), 44);
    EXPECT_EQ(cell->contentView()->height() - (frame.bottom() + 1), 8);
    EXPECT_EQ(rows.height(0), 68);

    // The spinner is white and starts hidden and stopped.
    tk::ActivityIndicatorView *spinner = cell->indicatorView();
    EXPECT_EQ(spinner->style(), tk::ActivityIndicatorView::Style::White);
    EXPECT_FALSE(spinner->isVisible());
    EXPECT_FALSE(spinner->isAnimating());
}

TEST(FormCellsTest, SubmitTitleDefaultsToLoginAndSurvivesLoading)
{
    RowList rows({"TNSubmitButtonCell"});
    auto *cell = rows.cell<TNSubmitButtonCell>(0);
    ASSERT_NE(cell, nullptr);
    tk::Button *button = cell->submitButton();
    tk::ActivityIndicatorView *spinner = cell->indicatorView();

    // Each step: the call, then the title shown and whether the spinner spins (and shows) over the button.
    const struct
    {
        std::function<void()> call;
        QString title;
        bool spinning;
    } steps[] = {
        {[] {}, QStringLiteral("登录"), false},
        {[&] { cell->setLoading(true); }, QString(), true},
        {[&] { cell->setSubmitTitle(QStringLiteral("保存")); }, QStringLiteral("保存"), true},
        {[&] { cell->setLoading(false); }, QStringLiteral("保存"), false},
        {[&] { cell->setLoading(true); }, QString(), true},
        {[&] { cell->setLoading(false); }, QStringLiteral("保存"), false},
        {[&] { cell->setSubmitTitle(QStringLiteral("退出登录")); }, QStringLiteral("退出登录"), false},
    };
    // The step index is passed to SCOPED_TRACE, so a failure names the step.
    int index = 0;
    for (const auto &step : steps) {
        SCOPED_TRACE(index++);
        step.call();
        EXPECT_EQ(button->title(), step.title);
        EXPECT_EQ(spinner->isAnimating(), step.spinning);
        EXPECT_EQ(spinner->isVisible(), step.spinning);
        EXPECT_TRUE(button->isEnabled());
        if (step.spinning) {
            EXPECT_EQ(spinner->geometry().center(), button->geometry().center());
        }
    }
    // After all the steps, submitTitle answers the last title set.
    EXPECT_EQ(cell->submitTitle(), "退出登录");
}

TEST(FormCellsTest, ReadingAnUnsetTitleStoresLogin)
{
    TNSubmitButtonCell cell;
    // After an empty title is set, the button shows nothing; reading submitTitle then yields 登录,
    // and the following setLoading(false) puts 登录 on the button.
    cell.setSubmitTitle(QString());
    EXPECT_TRUE(cell.submitButton()->title().isEmpty());
    EXPECT_EQ(cell.submitTitle(), "登录");
    cell.setLoading(false);
    EXPECT_EQ(cell.submitButton()->title(), "登录");
}

TEST(FormCellsTest, SubmitTapsReachOnlyADelegateThatImplementsTheCall)
{
    RowList rows({"TNSubmitButtonCell"});
    auto *cell = rows.cell<TNSubmitButtonCell>(0);
    ASSERT_NE(cell, nullptr);
    tk::Button *button = cell->submitButton();

    // No delegate, and a delegate without the call: the tap does nothing.
    EXPECT_TRUE(ui::tap(button));
    SilentListener silent;
    // SilentListener adopts the protocol without overriding didTouchUpSubmitButton, so its tap is
    // accepted, but the title stays 登录.
    cell->setDelegate(&silent);
    EXPECT_TRUE(ui::tap(button));
    EXPECT_EQ(cell->submitTitle(), "登录");

    SubmitListener listener;
    cell->setDelegate(&listener);
    ASSERT_TRUE(ui::tap(button));
    // The listener's list holds exactly the one button that was tapped.
    EXPECT_EQ(listener.taps, QList<tk::Button *>{button});
    // Still reaches the delegate while loading.
    cell->setLoading(true);
    ASSERT_TRUE(ui::tap(button));
    EXPECT_EQ(listener.taps.size(), 2);

    // Held weakly: a delegate that is gone is told nothing.
    auto *gone = new SubmitListener;
    cell->setDelegate(gone);
    delete gone;
    // Once the delegate is deleted, delegate() reads null. The next tap reaches no listener, and
    // listener's count stays at 2 because it was replaced as delegate.
    EXPECT_EQ(cell->delegate(), nullptr);
    EXPECT_TRUE(ui::tap(button));
    EXPECT_EQ(listener.taps.size(), 2);
}
