/*
 * Builds one contact half and fills it from a contact. An icon sits at the top left. A grid holds
 * the name and phone on its first row, with the address spanning both columns below. A vertically
 * centred call button sits at the right. setContactInfo() keeps the contact, shows its texts
 * (using an empty contact when given null) and asks the layout to recompute, since wrapped text
 * can change the needed height.
 */
#include "orders/TNOrderDetailContactView.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "ui/TNUIColors.h"
#include "util/TNString.h"

namespace {
constexpr int kOrderDetailContactViewMargin = 8;
constexpr int kOrderDetailContactViewIconSize = 24;
constexpr int kCallSize = 30;
constexpr int kNameMinimumWidth = 80;

// Shared look for the three text labels: 14-point grey text, word wrap only when more than one
// line is allowed, and text that shrinks to as little as 70% of its size before being cut.
tk::Label *greyLabel(const QString &name, int lines)
{
    auto *label = new tk::Label;
    label->setObjectName(name);
    label->setFont(tk::Font::system(14));
    label->setTextColor(TNUIColors::titleGrey());
    label->setNumberOfLines(lines);
    label->setWordWrap(lines != 1);
    label->setAdjustsFontSizeToFitWidth(true);
    label->setMinimumScaleFactor(0.7);
    return label;
}
} // namespace

TNOrderDetailContactView::TNOrderDetailContactView(const QString &iconName, int callTag, QWidget *parent)
    : tk::View(parent)
{
    m_iconImageView = new tk::ImageView(tk::Image::named(iconName));
    m_iconImageView->setObjectName(QStringLiteral("iconImageView"));
    m_iconImageView->setFixedSize(kOrderDetailContactViewIconSize, kOrderDetailContactViewIconSize);
    m_nameLabel = greyLabel(QStringLiteral("nameLabel"), 1);
    // Keeps the single-line name at least 80 wide, so the stretching phone column beside it cannot
    // squeeze it away.
    m_nameLabel->setMinimumWidth(kNameMinimumWidth);
    m_phoneLabel = greyLabel(QStringLiteral("phoneLabel"), 2);
    m_addressLabel = greyLabel(QStringLiteral("addressLabel"), 2);
    m_callButton = new tk::Button(tk::Button::Type::Custom);
    m_callButton->setObjectName(QStringLiteral("callButton"));
    m_callButton->setBackgroundImage(tk::Image::named(QStringLiteral("icon_call.png")));
    m_callButton->setFixedSize(kCallSize, kCallSize);
    // The owning row reads this tag to tell which contact a press on this button is for.
    m_callButton->setTag(callTag);

    // Icon | name, phone / address under the name | call button, centred.
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(kOrderDetailContactViewMargin, kOrderDetailContactViewMargin, kOrderDetailContactViewMargin,
                            kOrderDetailContactViewMargin);
    row->setSpacing(0);
    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(kOrderDetailContactViewMargin);
    grid->setVerticalSpacing(kOrderDetailContactViewMargin);
    grid->addWidget(m_nameLabel, 0, 0, Qt::AlignTop);
    grid->addWidget(m_phoneLabel, 0, 1, Qt::AlignTop);
    grid->addWidget(m_addressLabel, 1, 0, 1, 2, Qt::AlignTop);
    // Only the phone column stretches, so the name keeps its width while the address below spans
    // both columns.
    grid->setColumnStretch(1, 1);
    row->addWidget(m_iconImageView, 0, Qt::AlignTop);
    row->addSpacing(kOrderDetailContactViewMargin);
    row->addLayout(grid, 1);
    row->addSpacing(4);
    row->addWidget(m_callButton, 0, Qt::AlignVCenter);
}

// Example: phone "123" with landline "456" gives "123 (456)". A landline alone gives " (456)" with
// a leading space, and neither gives an empty string.
QString TNOrderDetailContactView::phoneText(const TNContactInfo &contact)
{
    QString text;
    if (!TNString::isEmpty(contact.phone()))
        text += contact.phone();
    if (!TNString::isEmpty(contact.tel()))
        text += QStringLiteral(" (%1)").arg(contact.tel());
    return text;
}

void TNOrderDetailContactView::setContactInfo(const std::shared_ptr<TNContactInfo> &contactInfo)
{
    m_contactInfo = contactInfo;
    // A local default contact is used for null, so every label is overwritten rather than keeping
    // an earlier contact's text.
    const TNContactInfo empty;
    const TNContactInfo &contact = contactInfo ? *contactInfo : empty;
    m_nameLabel->setText(contact.name());
    m_phoneLabel->setText(phoneText(contact));
    m_addressLabel->setText(contact.addressFormatted());
    // Wrapped phone or address text can change the preferred height, so the layout is told to ask
    // again.
    updateGeometry();
}

#include "moc_TNOrderDetailContactView.cpp"
