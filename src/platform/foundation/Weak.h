#pragma once
// One weak reference for every delegate, data source and validator, whether the object behind it is a QObject
// or not: a QObject is followed through QPointer, any other object through the token of its fd::WeakTarget base
// (the protocol classes derive from it). get() answers nullptr once the object is gone, so a delegate that is
// gone receives nothing. An object that is neither cannot be followed and is never handed out.
#include <QObject>
#include <QPointer>
#include <memory>

#include "platform/foundation/WeakTarget.h"

namespace fd {

namespace detail {
// Says (once per call) that an object can't be held weakly; kept out of line so the header stays light.
void warnUntrackable();
} // namespace detail

template <typename T>
class Weak
{
public:
    Weak() = default;
    Weak(T *pointer) { reset(pointer); }
    Weak &operator=(T *pointer)
    {
        reset(pointer);
        return *this;
    }

    void reset(T *pointer = nullptr)
    {
        m_pointer = pointer;
        m_object = nullptr;
        m_life.reset();
        m_tracked = Tracked::None;
        if (!pointer)
            return;
        if (auto *target = dynamic_cast<const WeakTarget *>(pointer)) {
            m_life = target->lifeToken();
            m_tracked = Tracked::Token;
        }
        if (auto *object = dynamic_cast<QObject *>(pointer)) {
            m_object = object;
            m_tracked = m_tracked == Tracked::Token ? Tracked::Both : Tracked::Object;
        }
        if (m_tracked == Tracked::None)
            detail::warnUntrackable();
    }

    T *get() const
    {
        switch (m_tracked) {
        case Tracked::None:
            return nullptr;
        case Tracked::Token:
            return m_life.expired() ? nullptr : m_pointer;
        case Tracked::Object:
            return m_object.isNull() ? nullptr : m_pointer;
        case Tracked::Both:
            return (m_life.expired() || m_object.isNull()) ? nullptr : m_pointer;
        }
        return nullptr;
    }
    T *data() const { return get(); }
    T *operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const T *other) const { return get() == other; }

private:
    enum class Tracked { None, Token, Object, Both };
    T *m_pointer = nullptr;
    QPointer<QObject> m_object;
    std::weak_ptr<const void> m_life;
    Tracked m_tracked = Tracked::None;
};

} // namespace fd
