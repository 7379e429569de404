#include "member/TNSecurityPasswordCell.h"

#include <QHBoxLayout>

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "ui/TNUIColors.h"
#include "util/TNBottomLine.h"

TK_REGISTER_CLASS(TNSecurityPasswordCell)

TNSecurityPasswordCell::TNSecurityPasswordCell(QWidget *parent)
    : tk::TableViewCell(parent)
{
    m_titleLabel = new tk::Label(QStringLiteral("登录密码"), contentView());
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setFont(tk::Font::system(14));
    m_titleLabel->setTextColor(TNUIColors::titleGrey());
    m_descLabel = new tk::Label(QStringLiteral("修改"), contentView());
    m_descLabel->setObjectName(QStringLiteral("descLabel"));
    m_descLabel->setFont(tk::Font::system(14));
    m_descLabel->setTextColor(TNUIColors::titleGrey());
    setSelectionStyle(SelectionStyle::None);
    setAccessoryType(AccessoryType::DisclosureIndicator);
    contentView()->setMinimumHeight(44);
    auto *row = new QHBoxLayout(contentView());
    row->setContentsMargins(8, 0, 8, 0);
    row->addWidget(m_titleLabel, 0, Qt::AlignVCenter);
    row->addStretch(1);
    row->addWidget(m_descLabel, 0, Qt::AlignVCenter);
    TNBottomLine::addBottomLine(this, TNUIColors::lineGrey());
}

#include "moc_TNSecurityPasswordCell.cpp"
