/*
 * Builds a menu row with an icon and a grey title laid out from the left in a horizontal layout,
 * plus a disclosure arrow. The second constructor delegates to the first, then fills in the icon
 * and title and optionally adds a bottom line.
 */
#include "ui/TNMineBaseCell.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "ui/TNUIColors.h"
#include "util/TNBottomLine.h"

#include <QHBoxLayout>

TK_REGISTER_CLASS(TNMineBaseCell)

TNMineBaseCell::TNMineBaseCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : tk::TableViewCell(style, reuseIdentifier, parent),
      m_iconImageView(new tk::ImageView(contentView())),
      m_titleLabel(new tk::Label(contentView()))
{
    m_iconImageView->setObjectName(QStringLiteral("iconImageView"));
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setFont(tk::Font::system(14));
    m_titleLabel->setTextColor(TNUIColors::titleGrey());
    setSelectionStyle(SelectionStyle::None);
    setAccessoryType(AccessoryType::DisclosureIndicator);
    // A finger-high row, as the phone lays menu rows out.
    contentView()->setMinimumHeight(44);
    auto *layout = new QHBoxLayout(contentView());
    // There is an 8-point left inset, 8 points between the icon and the title, and no inset on the
    // other sides.
    layout->setContentsMargins(8, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(m_iconImageView, 0, Qt::AlignVCenter);
    layout->addWidget(m_titleLabel, 0, Qt::AlignVCenter);
    // The stretch takes up the spare width, which keeps the icon and title packed to the left.
    layout->addStretch(1);
}

TNMineBaseCell::TNMineBaseCell(const QString &icon, const QString &title, bool lineUnder, QWidget *parent)
    : TNMineBaseCell(parent)
{
    m_iconImageView->setImageNamed(icon);
    m_titleLabel->setText(title);
    // Without lineUnder, the row has no separator of its own.
    if (lineUnder)
        TNBottomLine::addBottomLine(this, TNUIColors::lineGrey());
}

#include "moc_TNMineBaseCell.cpp"
