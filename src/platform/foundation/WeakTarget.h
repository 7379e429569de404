#pragma once
// A base for objects that are held weakly without being QObjects (delegate and data-source protocols): it
// carries a liveness token that dies with the object, so a fd::Weak<T> to it answers nullptr from then on.
#include <memory>

namespace fd {

class WeakTarget
{
public:
    WeakTarget() : m_life(std::make_shared<char>(0)) {}
    // A copy is a different object with a life of its own.
    WeakTarget(const WeakTarget &) : WeakTarget() {}
    WeakTarget &operator=(const WeakTarget &) { return *this; }
    virtual ~WeakTarget() = default;

    std::weak_ptr<const void> lifeToken() const { return m_life; }

protected:
    // Ends the token early, for a destructor that must not be called into while it tears the object down
    // (the base destructor would end it only after the derived parts are gone).
    void endWeakReferences() { m_life.reset(); }

private:
    std::shared_ptr<char> m_life;
};

} // namespace fd
