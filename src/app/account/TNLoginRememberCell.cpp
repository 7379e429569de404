/*
 * Builds a transparent, unselectable row laid out like the input rows: a 50-point container, inset
 * 20 points on both sides, holding a check icon 8 points in, the "记住密码" title 16 points after the
 * icon, and free space to the right. The icon shows the off picture when normal or pressed and the
 * on picture when selected, and it starts selected. Taps on the icon or on the title both call
 * toggle(), and isRemember() reads the result.
 */
#include "app/account/TNLoginRememberCell.h"

#include <QHBoxLayout>

#include "platform/ui/Anchor.h"
#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNLoginRememberCell)

TNLoginRememberCell::TNLoginRememberCell(QWidget *parent)
    : tk::TableViewCell(parent)
{
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(Qt::transparent);
    contentView()->setBackgroundColor(Qt::transparent);

    auto *outer = new QHBoxLayout(contentView());
    outer->setContentsMargins(kSideInset, 0, kSideInset, 0);
    m_containerView = new tk::View(contentView());
    m_containerView->setObjectName(QStringLiteral("containerView"));
    m_containerView->setFixedHeight(kContainerHeight);
    outer->addWidget(m_containerView);

    auto *row = new QHBoxLayout(m_containerView);
    row->setContentsMargins(kCheckLeft, 0, 0, 0);
    row->setSpacing(kCheckToTitle);

    m_iconCheckButton = new tk::Button(tk::Button::Type::Custom, m_containerView);
    m_iconCheckButton->setObjectName(QStringLiteral("iconCheckButton"));
    const tk::Image off = tk::Image::named(QStringLiteral("login_checkbox_off.png"));
    m_iconCheckButton->setImage(off, tk::Button::Normal);
    m_iconCheckButton->setImage(off, tk::Button::Highlighted);
    m_iconCheckButton->setImage(tk::Image::named(QStringLiteral("login_checkbox_on.png")), tk::Button::Selected);
    m_iconCheckButton->setSelected(true);
    m_iconCheckButton->addTarget(this, [this] { toggle(); });
    row->addWidget(m_iconCheckButton, 0, Qt::AlignVCenter);

    m_titleLabel = new tk::Label(QStringLiteral("记住密码"), m_containerView);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setTextColor(Qt::white);
    row->addWidget(m_titleLabel, 0, Qt::AlignVCenter);
    row->addStretch(1);

    m_checkButton = new tk::Button(tk::Button::Type::Custom, m_containerView);
    m_checkButton->setObjectName(QStringLiteral("checkButton"));
    m_checkButton->addTarget(this, [this] { toggle(); });
    tk::Anchor::fill(m_checkButton, m_titleLabel);
    // raise() puts the button in front of its siblings, so it sits over the title it covers.
    m_checkButton->raise();
}

// Flips the icon button's selected state, which is the only place the remember choice is kept.
void TNLoginRememberCell::toggle() { m_iconCheckButton->setSelected(!m_iconCheckButton->isSelected()); }

#include "moc_TNLoginRememberCell.cpp"
