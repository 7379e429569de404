#pragma once
// A tap on a hot-line card, handed to the home screen.
#include <memory>
#include "platform/foundation/WeakTarget.h"

class TNLineVo;

class TNHomeHotLineCellDelegate : public virtual fd::WeakTarget
{
public:
    virtual ~TNHomeHotLineCellDelegate() = default;
    virtual void didTouchUpHotLine(const std::shared_ptr<TNLineVo> &lineVo) = 0;
};
