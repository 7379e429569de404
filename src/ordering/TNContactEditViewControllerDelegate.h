#pragma once
// How the contact editor reports a save to its opener.
#include <memory>

#include "model/TNContactInfo.h"
#include "platform/foundation/WeakTarget.h"

class TNContactEditViewControllerDelegate : public virtual fd::WeakTarget
{
public:
    virtual ~TNContactEditViewControllerDelegate() = default;
    // A save succeeded; the editor passes nullptr.
    virtual void didSaveContactInfo(const std::shared_ptr<TNContactInfo> &contactInfo) = 0;
};
