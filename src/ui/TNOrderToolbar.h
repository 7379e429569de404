#pragma once
// Lends a screen's button view to its navigation controller's toolbar while the screen is on screen: the order
// steps, the contacts book and the contact editor each keep their own view and show it only while on top.
class QWidget;

namespace tk {
class ViewController;
}

namespace TNOrderToolbar {
// Lays `view` over the whole toolbar of the screen's navigation controller and shows the toolbar.
void show(tk::ViewController *screen, QWidget *view);
// Takes `view` out of the toolbar (the screen keeps it) and hides the toolbar (animated when asked).
void hide(tk::ViewController *screen, QWidget *view, bool animated = false);
} // namespace TNOrderToolbar
