#include "member/TNProfileBaseCell.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "ui/TNUIColors.h"

TK_REGISTER_CLASS(TNProfileBaseCell)

TNProfileBaseCell::TNProfileBaseCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : TNTitleControlCell(style, reuseIdentifier, parent)
{
    contentView()->setMinimumHeight(44);
    setUpRow(valueLabel(), {.titleLeft = 8, .controlLeft = 80, .controlRight = 8});
}

tk::Label *TNProfileBaseCell::valueLabel()
{
    if (!m_valueLabel) {
        m_valueLabel = new tk::Label(contentView());
        m_valueLabel->setObjectName(QStringLiteral("valueLabel"));
        m_valueLabel->setFont(tk::Font::system(14));
        m_valueLabel->setTextColor(TNUIColors::textGrey());
    }
    return m_valueLabel;
}

#include "moc_TNProfileBaseCell.cpp"
