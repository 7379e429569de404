#include "ordering/TNCargoSenderContactInfoCell.h"

#include <QVBoxLayout>
#include <algorithm>

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNCargoSenderContactInfoCell)

TNCargoSenderContactInfoCell::TNCargoSenderContactInfoCell(QWidget *parent)
    : tk::TableViewCell(parent)
{
    m_contactInfoView = new TNCargoSenderContactInfoView(contentView());
    m_contactInfoView->setObjectName(QStringLiteral("contactInfoView"));
    m_contactInfoView->setBackgroundColor(Qt::white);
    m_contactInfoView->setDelegate(this);
    initView();
}

void TNCargoSenderContactInfoCell::initView()
{
    setSelectionStyle(SelectionStyle::None);
    auto *layout = new QVBoxLayout(contentView());
    layout->setContentsMargins(kInset, 0, kInset, 0);
    layout->setSpacing(0);
    layout->addWidget(m_contactInfoView);
}

void TNCargoSenderContactInfoCell::setContactInfo(const std::shared_ptr<TNContactInfo> &contactInfo)
{
    m_contactInfo = contactInfo;
    m_contactInfoView->setContactInfo(contactInfo);
}

int TNCargoSenderContactInfoCell::preferredHeight(int width) const
{
    return m_contactInfoView->heightForWidth(std::max(0, width - 2 * kInset));
}

void TNCargoSenderContactInfoCell::didTouchUpAddButton(tk::Button *button)
{
    if (TNCargoContactInfoViewDelegate *delegate = m_delegate.get())
        delegate->didTouchUpAddButton(button);
}

void TNCargoSenderContactInfoCell::didTouchUpManagerButton(tk::Button *button,
                                                           const std::shared_ptr<TNContactInfo> &)
{
    if (TNCargoContactInfoViewDelegate *delegate = m_delegate.get())
        delegate->didTouchUpManagerButton(button, m_contactInfo);
}

#include "moc_TNCargoSenderContactInfoCell.cpp"
