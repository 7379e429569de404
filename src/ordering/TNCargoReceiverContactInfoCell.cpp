#include "ordering/TNCargoReceiverContactInfoCell.h"

#include <QVBoxLayout>
#include <algorithm>

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNCargoReceiverContactInfoCell)

TNCargoReceiverContactInfoCell::TNCargoReceiverContactInfoCell(QWidget *parent)
    : tk::TableViewCell(parent)
{
    m_contactInfoView = new TNCargoReceiverContactInfoView(contentView());
    m_contactInfoView->setObjectName(QStringLiteral("contactInfoView"));
    m_contactInfoView->setBackgroundColor(Qt::white);
    m_contactInfoView->setDelegate(this);
    initView();
}

void TNCargoReceiverContactInfoCell::initView()
{
    setSelectionStyle(SelectionStyle::None);
    auto *layout = new QVBoxLayout(contentView());
    layout->setContentsMargins(kInset, 0, kInset, 0);
    layout->setSpacing(0);
    layout->addWidget(m_contactInfoView);
}

void TNCargoReceiverContactInfoCell::setContactInfo(const std::shared_ptr<TNContactInfo> &contactInfo)
{
    m_contactInfo = contactInfo;
    m_contactInfoView->setContactInfo(contactInfo);
}

int TNCargoReceiverContactInfoCell::preferredHeight(int width) const
{
    return m_contactInfoView->heightForWidth(std::max(0, width - 2 * kInset));
}

void TNCargoReceiverContactInfoCell::didTouchUpAddButton(tk::Button *button)
{
    if (TNCargoContactInfoViewDelegate *delegate = m_delegate.get())
        delegate->didTouchUpAddButton(button);
}

void TNCargoReceiverContactInfoCell::didTouchUpManagerButton(tk::Button *button,
                                                           const std::shared_ptr<TNContactInfo> &)
{
    if (TNCargoContactInfoViewDelegate *delegate = m_delegate.get())
        delegate->didTouchUpManagerButton(button, m_contactInfo);
}

#include "moc_TNCargoReceiverContactInfoCell.cpp"
