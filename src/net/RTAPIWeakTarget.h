#pragma once
// Weak references to the objects that serve a manager (delegate, parameter source, validator, interceptor).
// An owner may be any object, QObject or not; its protocol base carries a life token that dies with it, so a
// manager never calls into an owner that is gone. Both names are the platform's one scheme.
#include "platform/foundation/Weak.h"

using RTAPIWeakTarget = fd::WeakTarget;

template <class T>
using RTAPIWeakRef = fd::Weak<T>;
