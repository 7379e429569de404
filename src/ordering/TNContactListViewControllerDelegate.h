#pragma once
// How the contacts book, opened as a picker, hands a contact to the order step.
#include <memory>

#include "model/TNContactInfo.h"
#include "platform/foundation/WeakTarget.h"

class TNContactListViewControllerDelegate : public virtual fd::WeakTarget
{
public:
    virtual ~TNContactListViewControllerDelegate() = default;
    // "填写到发货人信息": the row's contact object itself.
    virtual void didSelectSenderContactInfo(const std::shared_ptr<TNContactInfo> &contactInfo) = 0;
    // "填写到收货人信息": the row's contact object itself.
    virtual void didSelectReceiverContactInfo(const std::shared_ptr<TNContactInfo> &contactInfo) = 0;
};
