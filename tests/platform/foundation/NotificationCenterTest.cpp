/*
 * Checks NotificationCenter's observer rules. Posts are delivered synchronously to observers whose
 * name matches exactly, optionally filtered by an equal sender object. Observers end when removed
 * or when their receiver is destroyed. Changes made during a post affect only later observers and
 * later posts, and nested posts run inside the outer one.
 */
#include "platform/foundation/NotificationCenter.h"

#include <QObject>
#include <gtest/gtest.h>
#include <memory>

using fd::Notification;
using fd::NotificationCenter;

namespace {
// Every test shares this one singleton. Each test uses a local receiver, and destroying the
// receiver drops its observers before the next test.
NotificationCenter &nc() { return NotificationCenter::instance(); }
}

TEST(NotificationCenter, DeliversNameObjectAndUserInfoSynchronously)
{
    QObject receiver;
    QList<Notification> got;
    nc().addObserver(&receiver, "kEventPaymentSuccess", [&](const Notification &n) { got.append(n); });
    // Delivery happens inside `post`, so the list is checked straight away. The other name reaches
    // no one.
    nc().post("kEventPaymentSuccess", QVariant("order-1"), {{"code", 0}});
    nc().post("kEventPaymentCancel");
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].name, "kEventPaymentSuccess");
    EXPECT_EQ(got[0].object.toString(), "order-1");
    EXPECT_EQ(got[0].userInfo.value("code").toInt(), 0);
}

TEST(NotificationCenter, ComposedNamesMatchExactly)
{
    QObject receiver;
    int hotline = 0, other = 0;
    nc().addObserver(&receiver, QString("kEventConfigChanged_") + "tarn_tel_hotline", [&](const Notification &n) {
        EXPECT_EQ(n.object.toString(), "400-1");
        ++hotline;
    });
    // The bare prefix observer gets nothing: names are compared whole, never by prefix.
    nc().addObserver(&receiver, "kEventConfigChanged_", [&](const Notification &) { ++other; });
    nc().post("kEventConfigChanged_" + QString("tarn_tel_hotline"), "400-1");
    nc().post("kEventConfigChanged_tarn_insure_scale", "0.1");
    EXPECT_EQ(hotline, 1);
    EXPECT_EQ(other, 0);
}

TEST(NotificationCenter, SenderFilterLimitsToEqualObject)
{
    QObject receiver, a, b;
    int any = 0, fromA = 0;
    nc().addObserver(&receiver, "kEventX", [&](const Notification &) { ++any; });
    // The trailing argument is a sender filter. This observer only hears posts whose object equals
    // `&a`, so only 1 of the 3 posts reaches it while the unfiltered one hears all 3.
    nc().addObserver(&receiver, "kEventX", [&](const Notification &) { ++fromA; }, QVariant::fromValue(&a));
    nc().post("kEventX", QVariant::fromValue(&a));
    nc().post("kEventX", QVariant::fromValue(&b));
    nc().post("kEventX");
    EXPECT_EQ(any, 3);
    EXPECT_EQ(fromA, 1);
}

TEST(NotificationCenter, DestroyedReceiverIsNeverCalledAgain)
{
    int calls = 0;
    auto receiver = std::make_unique<QObject>();
    nc().addObserver(receiver.get(), "kEventLoginRequired", [&](const Notification &) { ++calls; });
    nc().post("kEventLoginRequired");
    EXPECT_EQ(calls, 1);
    // Destroying the receiver removes its observer, which the zero count confirms.
    receiver.reset();
    nc().post("kEventLoginRequired");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(nc().observerCount("kEventLoginRequired"), 0);
}

TEST(NotificationCenter, RemoveByNameKeepsOtherNames)
{
    QObject receiver;
    int a = 0, b = 0;
    nc().addObserver(&receiver, "A", [&](const Notification &) { ++a; });
    nc().addObserver(&receiver, "B", [&](const Notification &) { ++b; });
    // Passing a name removes only that name. Passing just the receiver, below, removes all its
    // names.
    nc().removeObserver(&receiver, "A");
    nc().post("A");
    nc().post("B");
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    nc().removeObserver(&receiver);
    nc().post("B");
    EXPECT_EQ(b, 1);
}

TEST(NotificationCenter, ChangesDuringAPostDoNotCrashIt)
{
    auto first = std::make_unique<QObject>();
    auto second = std::make_unique<QObject>();
    QObject third;
    int secondCalls = 0, thirdCalls = 0, lateCalls = 0;
    // The first observer removes itself, deletes the second receiver and adds a new observer.
    nc().addObserver(first.get(), "E", [&](const Notification &) {
        nc().removeObserver(first.get());
        second.reset();
        nc().addObserver(&third, "E", [&](const Notification &) { ++lateCalls; });
    });
    nc().addObserver(second.get(), "E", [&](const Notification &) { ++secondCalls; });
    nc().addObserver(&third, "E", [&](const Notification &) { ++thirdCalls; });
    // The first observer runs before the second, so the second's receiver is already gone when its
    // turn comes.
    nc().post("E");
    EXPECT_EQ(secondCalls, 0); // its receiver went away before its turn
    EXPECT_EQ(thirdCalls, 1);
    EXPECT_EQ(lateCalls, 0);   // added during the post: from the next post on
    // The first observer removed itself, so only the third receiver's two observers run now.
    nc().post("E");
    EXPECT_EQ(thirdCalls, 2);
    EXPECT_EQ(lateCalls, 1);
}

TEST(NotificationCenter, NestedPostsDeliverInside)
{
    QObject receiver;
    QStringList order;
    nc().addObserver(&receiver, "kEventAutoLoginFailed", [&](const Notification &) {
        order << "failed";
        // The nested post is delivered completely before this observer continues, which puts
        // "required" between its two entries.
        nc().post("kEventLoginRequired");
        order << "after";
    });
    nc().addObserver(&receiver, "kEventLoginRequired", [&](const Notification &) { order << "required"; });
    nc().post("kEventAutoLoginFailed");
    EXPECT_EQ(order, (QStringList{"failed", "required", "after"}));
}
