// The title-plus-control row base: the fixed title column, a control filling the row from its left edge, and a
// control of its own width against the right edge (the switch rows of the settings).
#include <QPointer>
#include <gtest/gtest.h>

#include "platform/ui/Font.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TextField.h"
#include "support/TestSupport.h"
#include "ui/TNTitleControlCell.h"
#include "ui/TNTextFieldCell.h"

namespace {

// A row as the later forms write one: a title and a control, nothing else.
class Row : public TNTitleControlCell
{
public:
    Row(QWidget *control, const Geometry &geometry)
    {
        setUpRow(control, geometry);
        resize(375, 44);
        show();
    }
};

} // namespace

TEST(TitleControlCellTest, ControlFillsFromItsLeftEdgeOrSitsAgainstTheRight)
{
    struct Case
    {
        const char *name;
        TNTitleControlCell::Geometry geometry;
        bool switchControl;
        int controlLeft;  // -1: not checked
        int controlRight; // distance of the control's right edge from the row's
        int titleWidth;   // -1: not fixed
    };
    const QList<Case> cases{
        {"text field", {.titleLeft = 8, .controlLeft = 80, .controlRight = 8, .titleRunsUnder = false}, false, 80, 8, 72},
        {"wide title column", {.titleLeft = 16, .controlLeft = 110, .controlRight = 16, .titleRunsUnder = false}, false, 110, 16, 94},
        {"switch", {.titleLeft = 8, .controlLeft = TNTitleControlCell::kAtRight, .controlRight = 16, .titleRunsUnder = false}, true, -1, 16, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget *control = c.switchControl ? static_cast<QWidget *>(new tk::Switch) : new tk::TextField;
        Row row(control, c.geometry);
        row.titleLabel()->setText(QStringLiteral("系统消息"));
        tarn::test::settle();
        EXPECT_EQ(row.control(), control);
        EXPECT_TRUE(row.contentView()->isAncestorOf(control));
        EXPECT_EQ(row.selectionStyle(), tk::TableViewCell::SelectionStyle::None);
        EXPECT_DOUBLE_EQ(tk::Font::sizeOf(row.titleLabel()->font()), 14);
        EXPECT_EQ(row.titleLabel()->x(), c.geometry.titleLeft);
        const QRect r = control->geometry();
        if (c.controlLeft >= 0) {
            EXPECT_EQ(r.left(), c.controlLeft);
        } else {
            EXPECT_EQ(r.width(), control->sizeHint().width()); // its own width
        }
        EXPECT_EQ(row.contentView()->width() - (r.right() + 1), c.controlRight);
        EXPECT_NEAR(r.center().y(), row.contentView()->height() / 2, 1);
        if (c.titleWidth >= 0) {
            EXPECT_EQ(row.titleLabel()->width(), c.titleWidth);
        }
    }
}

TEST(TitleControlCellTest, TextFieldRowKeepsItsRunningTitle)
{
    // The text-field row lets a long title run on under its field rather than cutting it at 72 points.
    TNTextFieldCell row;
    row.resize(375, 44);
    row.show();
    row.titleLabel()->setText(QStringLiteral("一个比七十二点更宽的标题文字"));
    tarn::test::settle();
    EXPECT_TRUE(row.geometry().titleRunsUnder);
    EXPECT_EQ(row.control(), row.valueTextField());
    EXPECT_GT(row.titleLabel()->width(), TNTextFieldCell::kFieldLeft - TNTextFieldCell::kTitleLeft);
}
