#include "member/TNSecurityPhoneCell.h"

#include <QHBoxLayout>

#include "app/TNAPICurrentUserManager.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "ui/TNUIColors.h"
#include "util/TNBottomLine.h"
#include "util/TNPhoneMask.h"

TK_REGISTER_CLASS(TNSecurityPhoneCell)

TNSecurityPhoneCell::TNSecurityPhoneCell(QWidget *parent)
    : tk::TableViewCell(parent)
{
    m_titleLabel = new tk::Label(QStringLiteral("已绑定手机"), contentView());
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setFont(tk::Font::system(14));
    m_titleLabel->setTextColor(TNUIColors::titleGrey());
    m_phoneLabel = new tk::Label(contentView());
    m_phoneLabel->setObjectName(QStringLiteral("phoneLabel"));
    m_phoneLabel->setFont(tk::Font::system(14));
    m_phoneLabel->setTextColor(TNUIColors::textGrey());
    setSelectionStyle(SelectionStyle::None);
    contentView()->setMinimumHeight(44);
    auto *row = new QHBoxLayout(contentView());
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(8);
    row->addWidget(m_titleLabel, 0, Qt::AlignVCenter);
    row->addWidget(m_phoneLabel, 0, Qt::AlignVCenter);
    row->addStretch(1);
    TNBottomLine::addBottomLine(this, TNUIColors::lineGrey());
    if (const std::shared_ptr<TNMember> member = TNAPICurrentUserManager::instance()->currentUser())
        m_phoneLabel->setText(TNPhoneMask::masked(member->phone()));
}

#include "moc_TNSecurityPhoneCell.cpp"
