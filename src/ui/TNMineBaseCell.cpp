#include "ui/TNMineBaseCell.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "ui/TNUIColors.h"

#include <QHBoxLayout>

TK_REGISTER_CLASS(TNMineBaseCell)

TNMineBaseCell::TNMineBaseCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : tk::TableViewCell(style, reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    setAccessoryType(AccessoryType::DisclosureIndicator);
    // A finger-high row, as the phone lays menu rows out.
    contentView()->setMinimumHeight(44);
    auto *layout = new QHBoxLayout(contentView());
    layout->setContentsMargins(8, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(iconImageView(), 0, Qt::AlignVCenter);
    layout->addWidget(titleLabel(), 0, Qt::AlignVCenter);
    layout->addStretch(1);
}

tk::ImageView *TNMineBaseCell::iconImageView()
{
    if (!m_iconImageView) {
        m_iconImageView = new tk::ImageView(contentView());
        m_iconImageView->setObjectName(QStringLiteral("iconImageView"));
    }
    return m_iconImageView;
}

tk::Label *TNMineBaseCell::titleLabel()
{
    if (!m_titleLabel) {
        m_titleLabel = new tk::Label(contentView());
        m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
        m_titleLabel->setFont(tk::Font::system(14));
        m_titleLabel->setTextColor(TNUIColors::titleGrey());
    }
    return m_titleLabel;
}

#include "moc_TNMineBaseCell.cpp"
