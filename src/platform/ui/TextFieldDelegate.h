#pragma once
// What a text field asks of and tells its delegate. Optional operations answer std::nullopt ("not implemented")
// unless overridden.
#include <optional>
#include "platform/foundation/WeakTarget.h"

namespace tk {

class TextField;

class TextFieldDelegate : public virtual fd::WeakTarget
{
public:
    virtual ~TextFieldDelegate() = default;
    virtual std::optional<bool> textFieldShouldBeginEditing(TextField *) { return std::nullopt; }
    virtual void textFieldDidBeginEditing(TextField *) {}
    virtual std::optional<bool> textFieldShouldReturn(TextField *) { return std::nullopt; }
    virtual void textFieldDidEndEditing(TextField *) {}
};

} // namespace tk
