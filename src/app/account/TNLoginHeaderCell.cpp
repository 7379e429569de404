/*
 * Builds the login screen's transparent, unselectable top row. A container fills the content view
 * and holds a column with the logo at the top centre and the "客户版" label centred below it. The
 * column leaves kLogoToLabel, 8 points, between the logo and the label, and keeps kLabelBottom, 44
 * points, free under the label.
 */
#include "app/account/TNLoginHeaderCell.h"

#include <QVBoxLayout>

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"

TK_REGISTER_CLASS(TNLoginHeaderCell)

TNLoginHeaderCell::TNLoginHeaderCell(QWidget *parent)
    : tk::TableViewCell(parent)
{
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(Qt::transparent);
    contentView()->setBackgroundColor(Qt::transparent);

    // With no margins, the container covers the whole content view.
    auto *fill = new QVBoxLayout(contentView());
    fill->setContentsMargins(0, 0, 0, 0);
    m_containerView = new tk::View(contentView());
    m_containerView->setObjectName(QStringLiteral("containerView"));
    fill->addWidget(m_containerView);

    auto *column = new QVBoxLayout(m_containerView);
    column->setContentsMargins(0, 0, 0, kLabelBottom);
    column->setSpacing(kLogoToLabel);
    m_logoImageView = new tk::ImageView(tk::Image::named(QStringLiteral("login_logo_02.png")), m_containerView);
    m_logoImageView->setObjectName(QStringLiteral("logoImageView"));
    column->addWidget(m_logoImageView, 0, Qt::AlignHCenter | Qt::AlignTop);

    m_nameLabel = new tk::Label(QStringLiteral("客户版"), m_containerView);
    m_nameLabel->setObjectName(QStringLiteral("nameLabel"));
    m_nameLabel->setFont(tk::Font::system(14));
    m_nameLabel->setTextColor(Qt::white);
    column->addWidget(m_nameLabel, 0, Qt::AlignHCenter);
}

#include "moc_TNLoginHeaderCell.cpp"
