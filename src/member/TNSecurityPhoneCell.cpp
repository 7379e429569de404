#include "member/TNSecurityPhoneCell.h"

#include <QHBoxLayout>

#include "app/TNAPICurrentUserManager.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "ui/TNUIColors.h"
#include "util/TNBottomLine.h"
#include "util/TNPhoneMask.h"

TK_REGISTER_CLASS(TNSecurityPhoneCell)

TNSecurityPhoneCell::TNSecurityPhoneCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : tk::TableViewCell(style, reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    contentView()->setMinimumHeight(44);
    auto *row = new QHBoxLayout(contentView());
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(8);
    row->addWidget(titleLabel(), 0, Qt::AlignVCenter);
    row->addWidget(phoneLabel(), 0, Qt::AlignVCenter);
    row->addStretch(1);
    TNBottomLine::addBottomLine(this, TNUIColors::lineGrey());
    if (const std::shared_ptr<TNMember> member = TNAPICurrentUserManager::instance()->currentUser())
        phoneLabel()->setText(TNPhoneMask::masked(member->phone()));
}

tk::Label *TNSecurityPhoneCell::titleLabel()
{
    if (!m_titleLabel) {
        m_titleLabel = new tk::Label(QStringLiteral("已绑定手机"), contentView());
        m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
        m_titleLabel->setFont(tk::Font::system(14));
        m_titleLabel->setTextColor(TNUIColors::titleGrey());
    }
    return m_titleLabel;
}

tk::Label *TNSecurityPhoneCell::phoneLabel()
{
    if (!m_phoneLabel) {
        m_phoneLabel = new tk::Label(contentView());
        m_phoneLabel->setObjectName(QStringLiteral("phoneLabel"));
        m_phoneLabel->setFont(tk::Font::system(14));
        m_phoneLabel->setTextColor(TNUIColors::textGrey());
    }
    return m_phoneLabel;
}

#include "moc_TNSecurityPhoneCell.cpp"
