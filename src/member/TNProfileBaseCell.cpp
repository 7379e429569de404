#include "member/TNProfileBaseCell.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "ui/TNUIColors.h"

TK_REGISTER_CLASS(TNProfileBaseCell)

TNProfileBaseCell::TNProfileBaseCell(QWidget *parent)
    : TNTitleControlCell(parent)
{
    m_valueLabel = new tk::Label(contentView());
    m_valueLabel->setObjectName(QStringLiteral("valueLabel"));
    m_valueLabel->setFont(tk::Font::system(14));
    m_valueLabel->setTextColor(TNUIColors::textGrey());
    contentView()->setMinimumHeight(44);
    setUpRow(m_valueLabel, {.titleLeft = 8, .controlLeft = 80, .controlRight = 8});
}

#include "moc_TNProfileBaseCell.cpp"
