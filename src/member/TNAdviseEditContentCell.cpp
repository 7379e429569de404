/*
 * Builds the comment row: a single bordered text view of the fixed height kTextHeight, in a column
 * with 8-point margins all round. The content therefore needs 8 + 100 + 8 = 116 points of height,
 * and a bottom line is drawn under it. The row does not highlight when selected.
 */
#include "member/TNAdviseEditContentCell.h"

#include <QVBoxLayout>

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "ui/TNUIColors.h"
#include "util/TNBottomLine.h"

TK_REGISTER_CLASS(TNAdviseEditContentCell)

TNAdviseEditContentCell::TNAdviseEditContentCell(QWidget *parent)
    : tk::TableViewCell(parent)
{
    m_textView = new tk::TextView(contentView());
    m_textView->setObjectName(QStringLiteral("contentTextView"));
    m_textView->setFont(tk::Font::system(14));
    m_textView->setTextColor(TNUIColors::textGrey());
    m_textView->setPlaceholder(QStringLiteral("把您想说的告诉我们"));
    m_textView->setFixedHeight(kTextHeight);
    m_textView->setBorder(1, TNUIColors::lineGrey());
    setSelectionStyle(SelectionStyle::None);
    auto *column = new QVBoxLayout(contentView());
    column->setContentsMargins(8, 8, 8, 8);
    column->addWidget(m_textView);
    TNBottomLine::addBottomLine(contentView(), TNUIColors::lineGrey());
}

#include "moc_TNAdviseEditContentCell.cpp"
