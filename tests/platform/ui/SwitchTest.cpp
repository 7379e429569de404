// Switches and activity indicators: silent changes from code, user flips heard, spinning shown and hidden.
#include <gtest/gtest.h>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Switch.h"
#include "platform/ui/View.h"
#include "support/TestSupport.h"
#include "support/UiDriver.h"

namespace ui = tarn::test::ui;

TEST(Switch, CodeIsSilentAndTapsFlipIt)
{
    tk::Switch control;
    control.resize(control.sizeHint());
    control.show();
    QList<bool> heard;
    QObject::connect(&control, &tk::Switch::valueChanged, [&](bool on) { heard << on; });
    // A change from code emits nothing, even when animated.
    control.setOn(true, true);
    EXPECT_TRUE(control.isOn());
    EXPECT_TRUE(heard.isEmpty());
    ASSERT_TRUE(ui::tap(&control));
    ASSERT_TRUE(ui::tap(&control));
    // Each tap flips the switch and reports the new value: off, then on.
    EXPECT_EQ(heard, (QList<bool>{false, true}));
    control.setEnabled(false);
    // A disabled switch does not take the tap.
    EXPECT_FALSE(ui::tap(&control));
    control.toggle();
    // toggle() from code stays silent, so only the two taps were heard.
    EXPECT_EQ(heard.size(), 2);
}

TEST(ActivityIndicatorView, ShowsWhileAnimatingAndHidesWhenStopped)
{
    tk::View screen;
    auto &spinner = *new tk::ActivityIndicatorView(tk::ActivityIndicatorView::Style::WhiteLarge, &screen);
    screen.show();
    EXPECT_FALSE(spinner.isAnimating());
    // Hidden until it starts animating.
    EXPECT_TRUE(spinner.isHidden());
    spinner.startAnimating();
    EXPECT_TRUE(spinner.isAnimating());
    EXPECT_TRUE(spinner.isVisible());
    spinner.stopAnimating();
    EXPECT_TRUE(spinner.isHidden());
    // Told to stay, it stays when stopped.
    spinner.setHidesWhenStopped(false);
    // Turning off hiding shows a stopped spinner at once.
    EXPECT_FALSE(spinner.isHidden());
    spinner.stopAnimating();
    EXPECT_FALSE(spinner.isHidden());
    EXPECT_GT(spinner.sizeHint().width(), 0);
}
