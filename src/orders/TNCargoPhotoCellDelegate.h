#pragma once
// What the order detail's cargo picture row tells its screen: a thumbnail was tapped.
#include <QString>

#include "platform/foundation/WeakTarget.h"

class TNCargoPhotoCellDelegate : public virtual fd::WeakTarget
{
public:
    virtual ~TNCargoPhotoCellDelegate() = default;
    // The address of the tapped picture.
    virtual void didTapPhoto(const QString &url) = 0;
};
