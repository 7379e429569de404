#include "ui/TNTextFieldCell.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "ui/TNUIColors.h"

#include <QGridLayout>

TK_REGISTER_CLASS(TNTextFieldCell)

TNTextFieldCell::TNTextFieldCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : tk::TableViewCell(style, reuseIdentifier, parent)
{
    initView();
}

void TNTextFieldCell::initView()
{
    setSelectionStyle(SelectionStyle::None);
    // One grid cell for the title across the row and one for the field from kFieldLeft: the title has no right
    // edge, so a long one runs under the field.
    auto *grid = new QGridLayout(contentView());
    grid->setContentsMargins(kTitleLeft, 0, kFieldRight, 0);
    grid->setHorizontalSpacing(0);
    grid->setColumnMinimumWidth(0, kFieldLeft - kTitleLeft);
    grid->setColumnStretch(0, 0);
    grid->setColumnStretch(1, 1);
    grid->addWidget(titleLabel(), 0, 0, 1, 2, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(valueTextField(), 0, 1, Qt::AlignVCenter);
    valueTextField()->raise();
}

tk::Label *TNTextFieldCell::titleLabel()
{
    if (!m_titleLabel) {
        m_titleLabel = new tk::Label(contentView());
        m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
        m_titleLabel->setFont(tk::Font::system(14));
        m_titleLabel->setTextColor(TNUIColors::titleGrey());
    }
    return m_titleLabel;
}

tk::TextField *TNTextFieldCell::valueTextField()
{
    if (!m_valueTextField) {
        m_valueTextField = new tk::TextField(contentView());
        m_valueTextField->setObjectName(QStringLiteral("valueTextField"));
        m_valueTextField->setFont(tk::Font::system(14));
        m_valueTextField->setTextColor(TNUIColors::textGrey());
        m_valueTextField->setAdjustsFontSizeToFitWidth(true);
        m_valueTextField->setMinimumFontSize(12);
    }
    return m_valueTextField;
}
