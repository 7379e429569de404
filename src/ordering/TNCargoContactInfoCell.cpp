/*
 * Puts one contact block into a table row, inset by kInset on both sides through a vertical
 * layout, and stands in as the block's delegate. The row keeps its own contact and passes it both
 * to the block and, on a select tap, to its own weakly held delegate. Its height is the block's
 * height at the width left inside the insets.
 */
#include "ordering/TNCargoContactInfoCell.h"

#include <QVBoxLayout>
#include <algorithm>

TNCargoContactInfoCell::TNCargoContactInfoCell(const std::function<TNCargoContactInfoBaseView *(QWidget *)> &makeView,
                                               QWidget *parent)
    : tk::TableViewCell(parent), m_contactInfoView(makeView(contentView()))
{
    m_contactInfoView->setObjectName(QStringLiteral("contactInfoView"));
    m_contactInfoView->setBackgroundColor(Qt::white);
    // The block's button taps land in this row's overrides below, not directly at the screen.
    m_contactInfoView->setDelegate(this);
    setSelectionStyle(SelectionStyle::None);
    auto *layout = new QVBoxLayout(contentView());
    layout->setContentsMargins(kInset, 0, kInset, 0);
    layout->setSpacing(0);
    layout->addWidget(m_contactInfoView);
}

void TNCargoContactInfoCell::setContactInfo(const std::shared_ptr<TNContactInfo> &contactInfo)
{
    m_contactInfo = contactInfo;
    m_contactInfoView->setContactInfo(contactInfo);
}

int TNCargoContactInfoCell::preferredHeight(int width) const
{
    // Example: a row 320 wide leaves 320 − 16 = 304 for the block; very narrow widths are clamped
    // to 0.
    return m_contactInfoView->heightForWidth(std::max(0, width - 2 * kInset));
}

void TNCargoContactInfoCell::didTouchUpAddButton(tk::Button *button)
{
    if (TNCargoContactInfoViewDelegate *delegate = m_delegate.get())
        delegate->didTouchUpAddButton(button);
}

void TNCargoContactInfoCell::didTouchUpManagerButton(tk::Button *button, const std::shared_ptr<TNContactInfo> &)
{
    if (TNCargoContactInfoViewDelegate *delegate = m_delegate.get())
        delegate->didTouchUpManagerButton(button, m_contactInfo);
}

#include "moc_TNCargoContactInfoCell.cpp"
