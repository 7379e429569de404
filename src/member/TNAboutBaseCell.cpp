#include "member/TNAboutBaseCell.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "ui/TNUIColors.h"

TK_REGISTER_CLASS(TNAboutBaseCell)

TNAboutBaseCell::TNAboutBaseCell(QWidget *parent)
    : TNTitleControlCell(parent)
{
    m_descLabel = new tk::Label(contentView());
    m_descLabel->setObjectName(QStringLiteral("descLabel"));
    m_descLabel->setFont(tk::Font::system(14));
    m_descLabel->setTextColor(TNUIColors::titleGrey());
    contentView()->setMinimumHeight(44);
    setUpRow(m_descLabel, {.titleLeft = 8, .controlLeft = 100, .controlRight = 8});
    titleLabel()->setTextColor(TNUIColors::textGrey());
}

#include "moc_TNAboutBaseCell.cpp"
