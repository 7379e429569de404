#include "member/TNAboutBaseCell.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "ui/TNUIColors.h"

TK_REGISTER_CLASS(TNAboutBaseCell)

TNAboutBaseCell::TNAboutBaseCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : TNTitleControlCell(style, reuseIdentifier, parent)
{
    contentView()->setMinimumHeight(44);
    setUpRow(descLabel(), {.titleLeft = 8, .controlLeft = 100, .controlRight = 8});
    titleLabel()->setTextColor(TNUIColors::textGrey());
}

tk::Label *TNAboutBaseCell::descLabel()
{
    if (!m_descLabel) {
        m_descLabel = new tk::Label(contentView());
        m_descLabel->setObjectName(QStringLiteral("descLabel"));
        m_descLabel->setFont(tk::Font::system(14));
        m_descLabel->setTextColor(TNUIColors::titleGrey());
    }
    return m_descLabel;
}

#include "moc_TNAboutBaseCell.cpp"
