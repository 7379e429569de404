/*
 * Builds the default title labels for section headers and footers and picks the heights of section
 * and table header and footer views. The height functions take a delegate's answer first, then the
 * table's fixed height, and only then measure the view through measured() or declaredHeight().
 */
#include "platform/ui/TableSectionViews.h"

#include <QWidget>
#include <algorithm>

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

namespace tk {

namespace {
// This object name marks a built header title, which headerHeight() then gives a fixed title
// height instead of measuring.
const QString kHeaderTitle = QStringLiteral("sectionHeaderTitle");

// A section view's own height: a view given a size keeps it, a label or unsized view asks by its hint.
int measured(QWidget *view)
{
    if (!view)
        return 0;
    // A Label is asked by its hint even after it was resized.
    if (view->testAttribute(Qt::WA_Resized) && !qobject_cast<Label *>(view))
        return view->height();
    return std::max(view->sizeHint().height(), view->minimumHeight());
}
} // namespace

QWidget *TableSectionViews::titleHeader(const QString &title, bool grouped)
{
    auto *label = new Label(title);
    label->setObjectName(kHeaderTitle);
    label->setFont(grouped ? Font::system(14) : Font::boldSystem(17));
    label->setTextColor(grouped ? QColor(0x6D6D72) : QColor(0x333333));
    label->setContentsMargins(15, 0, 15, 0);
    if (!grouped)
        label->setBackgroundColor(QColor(0xF7F7F7));
    label->setTextAlignment(Qt::AlignLeft | (grouped ? Qt::AlignBottom : Qt::AlignVCenter));
    return label;
}

QWidget *TableSectionViews::titleFooter(const QString &title)
{
    auto *label = new Label(title);
    label->setObjectName(QStringLiteral("sectionFooterTitle"));
    label->setFont(Font::system(13));
    label->setTextColor(QColor(0x6D6D72));
    label->setContentsMargins(15, 0, 15, 0);
    label->setNumberOfLines(0);
    return label;
}

int TableSectionViews::headerHeight(std::optional<qreal> asked, qreal tableHeight, QWidget *header, bool grouped)
{
    if (asked)
        return int(*asked);
    // Only a table height of zero or more counts as fixed; a negative one falls through to the
    // view.
    if (tableHeight >= 0)
        return int(tableHeight);
    if (qobject_cast<Label *>(header) && header->objectName() == kHeaderTitle)
        return grouped ? 38 : 28;
    if (header)
        return measured(header);
    return grouped ? 18 : 0;
}

int TableSectionViews::footerHeight(std::optional<qreal> asked, qreal tableHeight, QWidget *footer, bool grouped)
{
    if (asked)
        return int(*asked);
    if (tableHeight >= 0)
        return int(tableHeight);
    if (footer)
        return std::max(measured(footer), grouped ? 18 : 0);
    return 0;
}

int TableSectionViews::declaredHeight(const QWidget *view)
{
    // Equal positive minimum and maximum heights win over a given size or hint: minimum and
    // maximum 50 give 50.
    if (view->minimumHeight() > 0 && view->minimumHeight() == view->maximumHeight())
        return view->minimumHeight();
    if (view->testAttribute(Qt::WA_Resized))
        return view->height();
    // The zero keeps the result from going negative.
    return std::max({view->sizeHint().height(), view->minimumHeight(), 0});
}

} // namespace tk
