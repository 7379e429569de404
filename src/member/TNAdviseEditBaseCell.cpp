/*
 * Builds a feedback input row in a one-row, three-column grid: the title at the left, a text field
 * that stretches, and a right-aligned hint 80 points wide. The parent-only constructor lays out
 * the widgets with empty texts. The protected one delegates to it, then fills in the title, the
 * "(选填)" hint, the placeholder and the keyboard, and adds a bottom line.
 */
#include "member/TNAdviseEditBaseCell.h"

#include <QGridLayout>

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "ui/TNUIColors.h"
#include "util/TNBottomLine.h"
#include "ui/TNRowLabel.h"

TK_REGISTER_CLASS(TNAdviseEditBaseCell)

TNAdviseEditBaseCell::TNAdviseEditBaseCell(QWidget *parent)
    : tk::TableViewCell(parent)
{
    m_titleLabel = TNRowLabel::make(contentView(), QStringLiteral("titleLabel"), TNUIColors::titleGrey());
    m_textField = new tk::TextField(contentView());
    m_textField->setObjectName(QStringLiteral("textField"));
    m_textField->setFont(tk::Font::system(14));
    m_textField->setTextColor(TNUIColors::textGrey());
    m_descLabel = TNRowLabel::make(contentView(), QStringLiteral("descLabel"), TNUIColors::titleGrey());
    m_descLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_descLabel->setFixedWidth(80);
    setSelectionStyle(SelectionStyle::None);
    // 44 points is the row's minimum height; the grid centres each widget vertically within it.
    contentView()->setMinimumHeight(44);
    auto *grid = new QGridLayout(contentView());
    grid->setContentsMargins(8, 0, 8, 0);
    grid->setHorizontalSpacing(0);
    // Column 0 is at least 72 wide so titles line up across rows; with the 8-point left margin the
    // field starts at 8 + 72 = 80 points.
    grid->setColumnMinimumWidth(0, 72);
    // Only the field's column stretches, so as the row widens the title and the 80-wide hint keep
    // their width.
    grid->setColumnStretch(1, 1);
    grid->addWidget(m_titleLabel, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(m_textField, 0, 1, Qt::AlignVCenter);
    grid->addWidget(m_descLabel, 0, 2, Qt::AlignVCenter);
}

TNAdviseEditBaseCell::TNAdviseEditBaseCell(const QString &title, const QString &placeholder, const QString &fieldName,
                                           tk::TextField::KeyboardType keyboard, QWidget *parent)
    : TNAdviseEditBaseCell(parent)
{
    m_titleLabel->setText(title);
    m_descLabel->setText(QStringLiteral("(选填)"));
    m_textField->setPlaceholder(placeholder);
    // This replaces the "textField" object name set by the delegated constructor, so each row's
    // field carries its own name.
    m_textField->setObjectName(fieldName);
    m_textField->setKeyboardType(keyboard);
    TNBottomLine::addBottomLine(contentView(), TNUIColors::lineGrey());
}

#include "moc_TNAdviseEditBaseCell.cpp"
