#pragma once
// Weak references to the objects that serve a manager (delegate, parameter source, validator, interceptor).
// An owner may be any object, QObject or not; its protocol base carries a life token that dies with it, so a
// manager never calls into an owner that is gone.
#include <memory>

class RTAPIWeakTarget
{
public:
    RTAPIWeakTarget() : m_life(std::make_shared<char>(0)) {}
    // A copy is a different object with a life of its own.
    RTAPIWeakTarget(const RTAPIWeakTarget &) : RTAPIWeakTarget() {}
    RTAPIWeakTarget &operator=(const RTAPIWeakTarget &) { return *this; }
    virtual ~RTAPIWeakTarget() = default;

    std::weak_ptr<const void> lifeToken() const { return m_life; }

private:
    std::shared_ptr<char> m_life;
};

// Holds T (a protocol deriving from RTAPIWeakTarget) without keeping it alive; get() is nullptr once it is gone.
template <class T>
class RTAPIWeakRef
{
public:
    RTAPIWeakRef() = default;
    RTAPIWeakRef(T *target) { reset(target); }
    void reset(T *target = nullptr)
    {
        m_target = target;
        m_life = target ? static_cast<const RTAPIWeakTarget *>(target)->lifeToken() : std::weak_ptr<const void>();
    }
    T *get() const { return (m_target && !m_life.expired()) ? m_target : nullptr; }
    explicit operator bool() const { return get() != nullptr; }

private:
    T *m_target = nullptr;
    std::weak_ptr<const void> m_life;
};
