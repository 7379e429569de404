/*
 * Lays out the comment row of the valuation form: a title above a bordered text field of fixed
 * height, stacked with no spacing inside an 8-point margin. The form reads the typed text through
 * textView().
 */
#include "member/TNValuationContentEditCell.h"

#include <QVBoxLayout>

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "ui/TNUIColors.h"
#include "ui/TNRowLabel.h"

TK_REGISTER_CLASS(TNValuationContentEditCell)

TNValuationContentEditCell::TNValuationContentEditCell(QWidget *parent)
    : tk::TableViewCell(parent)
{
    // The row has no selection highlight; it only takes input.
    setSelectionStyle(SelectionStyle::None);
    m_titleLabel = TNRowLabel::make(contentView(), QStringLiteral("titleLabel"), TNUIColors::titleGrey(),
                                    QStringLiteral("评价内容"));

    m_textView = new tk::TextView(contentView());
    m_textView->setObjectName(QStringLiteral("contentTextView"));
    m_textView->setFont(tk::Font::system(14));
    m_textView->setTextColor(TNUIColors::textGrey());
    m_textView->setFixedHeight(kTextHeight);
    m_textView->setBorder(1, TNUIColors::lineGrey());

    auto *column = new QVBoxLayout(contentView());
    column->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    column->setSpacing(0);
    column->addWidget(m_titleLabel, 0, Qt::AlignLeft);
    column->addWidget(m_textView);
}

#include "moc_TNValuationContentEditCell.cpp"
