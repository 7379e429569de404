#pragma once
// How the contact editor reports a save to its opener.
#include <memory>

#include "model/TNContactInfo.h"

class TNContactEditViewControllerDelegate
{
public:
    virtual ~TNContactEditViewControllerDelegate() = default;
    // A save succeeded; the editor passes nullptr.
    virtual void didSaveContactInfo(const std::shared_ptr<TNContactInfo> &contactInfo) = 0;
};
