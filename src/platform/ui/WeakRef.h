#pragma once
// The toolkit's name for the one weak-reference scheme (fd::Weak): a delegate that is gone receives nothing.
#include "platform/foundation/Weak.h"

namespace tk {

template <typename T>
using WeakRef = fd::Weak<T>;

} // namespace tk
