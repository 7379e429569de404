// One weak reference for QObjects and for plain protocol objects.
#include <QObject>
#include <gtest/gtest.h>
#include <memory>

#include "platform/foundation/Weak.h"

namespace {

// The protocol derives virtually from fd::WeakTarget, so any class that reaches WeakTarget through
// more than one base still holds one copy of it; the Untracked test shows that fd::Weak hands out
// null for a type without this base.
class Listener : public virtual fd::WeakTarget
{
public:
    virtual int hear() = 0;
};

// A plain object answering the protocol.
class PlainListener : public Listener
{
public:
    int hear() override { return 1; }
};

// A QObject answering it.
class ObjectListener : public QObject, public Listener
{
public:
    int hear() override { return 2; }
};

// Neither: nothing can tell when it goes.
class Untracked
{
public:
    virtual ~Untracked() = default;
};

} // namespace

TEST(Weak, FollowsPlainAndQObjectTargetsUntilTheyAreGone)
{
    auto plain = std::make_unique<PlainListener>();
    auto object = std::make_unique<ObjectListener>();
    fd::Weak<Listener> toPlain(plain.get());
    fd::Weak<Listener> toObject(object.get());
    ASSERT_TRUE(toPlain);
    ASSERT_TRUE(toObject);
    EXPECT_EQ(toPlain->hear(), 1);
    EXPECT_EQ(toObject->hear(), 2);

    // Both targets are destroyed while their Weak references remain, and the test expects each one
    // to read null afterwards without being told.
    plain.reset();
    object.reset();
    EXPECT_EQ(toPlain.get(), nullptr);
    EXPECT_EQ(toObject.get(), nullptr);
    EXPECT_FALSE(toPlain);
}

TEST(Weak, AQObjectIsGoneForItsDelegatesAsSoonAsItsQObjectPartIsDestroyed)
{
    // Children are destroyed inside ~QObject; a child that calls its delegate then must find nothing.
    struct Owner : QObject, Listener
    {
        int hear() override { return 3; }
    };
    auto *owner = new Owner;
    fd::Weak<Listener> weak(owner);
    // This starts out non-null, so the check at the end proves that the destroyed handler ran and
    // stored what weak gave during teardown.
    Listener *seenDuringTeardown = owner;
    auto *child = new QObject(owner);
    // The child's destroyed signal is emitted from inside the owner's ~QObject, so weak is read
    // while the owner is still being torn down.
    QObject::connect(child, &QObject::destroyed, [&] { seenDuringTeardown = weak.get(); });
    delete owner;
    EXPECT_EQ(seenDuringTeardown, nullptr);
}

TEST(Weak, ACopyOfATargetHasALifeOfItsOwn)
{
    auto first = std::make_unique<PlainListener>();
    // The copy is built from first, and the test expects it to be tracked on its own, so
    // destroying first clears only toFirst.
    auto copy = std::make_unique<PlainListener>(*first);
    fd::Weak<Listener> toFirst(first.get()), toCopy(copy.get());
    first.reset();
    EXPECT_FALSE(toFirst);
    EXPECT_EQ(toCopy.get(), copy.get());
}

TEST(Weak, ResetAndAssignmentFollowTheNewTarget)
{
    PlainListener a;
    ObjectListener b;
    fd::Weak<Listener> weak;
    EXPECT_FALSE(weak);
    weak = &a;
    EXPECT_EQ(weak.get(), &a);
    weak = &b;
    EXPECT_EQ(weak.get(), &b);
    weak.reset();
    EXPECT_EQ(weak.get(), nullptr);
}

TEST(Weak, AnObjectThatCannotBeFollowedIsNeverHandedOut)
{
    Untracked u;
    // Untracked has no WeakTarget base, and the test expects get() to give null even while u is
    // still alive.
    fd::Weak<Untracked> weak(&u);
    EXPECT_EQ(weak.get(), nullptr);
}
