#pragma once
// A weak reference to a delegate typed by an abstract class: when the object behind it is a QObject that has
// been destroyed, get() answers nullptr, so a delegate that is gone receives nothing.
#include <QObject>
#include <QPointer>

namespace tk {

template <typename T>
class WeakRef
{
public:
    WeakRef() = default;
    WeakRef(T *pointer) { reset(pointer); }
    WeakRef &operator=(T *pointer)
    {
        reset(pointer);
        return *this;
    }

    void reset(T *pointer = nullptr)
    {
        m_pointer = pointer;
        m_object = pointer ? dynamic_cast<QObject *>(pointer) : nullptr;
        m_tracked = !m_object.isNull();
    }
    T *get() const { return (m_tracked && m_object.isNull()) ? nullptr : m_pointer; }
    T *operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T *m_pointer = nullptr;
    QPointer<QObject> m_object;
    bool m_tracked = false;
};

} // namespace tk
