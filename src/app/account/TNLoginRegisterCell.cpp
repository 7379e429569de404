/*
 * Builds the login screen's transparent, unselectable last row: within kSideInset margins, the
 * register button is pinned to the left and the find-password button to the right, with a stretch
 * between them. Each tap reads the weak delegate again and calls the matching method only when a
 * delegate is there.
 */
#include "app/account/TNLoginRegisterCell.h"

#include <QHBoxLayout>

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNLoginRegisterCell)

TNLoginRegisterCell::TNLoginRegisterCell(QWidget *parent)
    : tk::TableViewCell(parent)
{
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(Qt::transparent);
    contentView()->setBackgroundColor(Qt::transparent);

    auto *row = new QHBoxLayout(contentView());
    row->setContentsMargins(kSideInset, 0, kSideInset, 0);

    m_regButton = new tk::Button(tk::Button::Type::Custom, contentView());
    m_regButton->setObjectName(QStringLiteral("regButton"));
    m_regButton->setTitle(QStringLiteral("注册帐户"));
    m_regButton->setTitleColor(Qt::white);
    // The delegate is checked on each tap, so a delegate that was never set or is gone makes the
    // tap do nothing.
    m_regButton->addTarget(this, [this] {
        if (TNLoginRegisterCellDelegate *target = m_delegate.get())
            target->didTouchUpRegisterButton(m_regButton);
    });

    m_findPasswdButton = new tk::Button(tk::Button::Type::Custom, contentView());
    m_findPasswdButton->setObjectName(QStringLiteral("findPasswdButton"));
    m_findPasswdButton->setTitle(QStringLiteral("找回密码"));
    m_findPasswdButton->setTitleColor(Qt::white);
    m_findPasswdButton->addTarget(this, [this] {
        if (TNLoginRegisterCellDelegate *target = m_delegate.get())
            target->didTouchUpFindPasswordButton(m_findPasswdButton);
    });

    row->addWidget(m_regButton, 0, Qt::AlignLeft | Qt::AlignVCenter);
    // The stretch takes all spare width, pushing the two buttons to the ends of the row.
    row->addStretch(1);
    row->addWidget(m_findPasswdButton, 0, Qt::AlignRight | Qt::AlignVCenter);
}

#include "moc_TNLoginRegisterCell.cpp"
