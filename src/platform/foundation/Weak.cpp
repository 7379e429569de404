/*
 * Emits the warning Weak::reset gives for a pointer it cannot track.
 */
#include "platform/foundation/Weak.h"

#include <QDebug>

namespace fd::detail {

void warnUntrackable()
{
    qWarning() << "fd::Weak: an object that is neither a QObject nor a WeakTarget cannot be held weakly";
}

} // namespace fd::detail
