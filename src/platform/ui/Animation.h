#pragma once
// The view animations the screens use (a turning arrow, a sliding marker), on Qt's animation framework: 0.3 s by
// default, ease in and out, taps still go through meanwhile. An animation belongs to what it moves and ends with
// it; a new animation of the same property replaces the running one from where it stands. Tests can end every
// running animation at once, or have new ones end as they start.
#include <QAbstractAnimation>
#include <QWidget>

namespace tk {

class Animation
{
public:
    static constexpr double kDefaultSeconds = 0.3;

    // Turns the view's drawing to `radians` (an absolute angle about its centre; see ViewEffect).
    static QAbstractAnimation *rotate(QWidget *view, qreal radians, double seconds = kDefaultSeconds);
    // Moves the view so that its horizontal centre stands at `centerX` of its parent; its height and y stay.
    static QAbstractAnimation *slideCenterX(QWidget *view, int centerX, double seconds = kDefaultSeconds);

    // Animations started through here that have not ended.
    static int runningCount();
    // Tests: every running animation jumps to its end (its final value is set, its finished signal sent).
    static void finishAllForTesting();
    // Tests: animations started from now on end at once.
    static void setInstantForTesting(bool instant);
    static bool isInstantForTesting();
};

} // namespace tk
