#include "member/TNAboutVersionCell.h"

#include <QVBoxLayout>

#include "platform/foundation/DeviceInfo.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "ui/TNUIColors.h"
#include "util/TNBottomLine.h"

TK_REGISTER_CLASS(TNAboutVersionCell)

TNAboutVersionCell::TNAboutVersionCell(QWidget *parent)
    : tk::TableViewCell(parent)
{
    m_iconImageView = new tk::ImageView(tk::Image::named(QStringLiteral("about_logo.png")), contentView());
    m_iconImageView->setObjectName(QStringLiteral("iconImageView"));
    m_versionLabel = new tk::Label(contentView());
    m_versionLabel->setObjectName(QStringLiteral("versionLabel"));
    m_versionLabel->setFont(tk::Font::system(14));
    m_versionLabel->setTextColor(TNUIColors::titleGrey());
    m_versionLabel->setTextAlignment(Qt::AlignCenter);
    m_versionLabel->setText(QStringLiteral("当前版本: %1").arg(versionNumberDisplayString()));
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(Qt::transparent);
    auto *column = new QVBoxLayout(contentView());
    column->setContentsMargins(0, 20, 0, 20);
    column->setSpacing(20);
    column->addWidget(m_iconImageView, 0, Qt::AlignHCenter);
    column->addWidget(m_versionLabel, 0, Qt::AlignHCenter);
    TNBottomLine::addBottomLine(contentView(), TNUIColors::lineGrey());
}

QString TNAboutVersionCell::versionNumberDisplayString() { return fd::DeviceInfo::shortVersion(); }

#include "moc_TNAboutVersionCell.cpp"
