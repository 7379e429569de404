/*
 * Moves a screen's view into its navigation controller's toolbar, pinned to fill it, and takes it
 * out again. show() does nothing without a navigation controller or a view, while hide() detaches
 * the view even when the screen has no navigation controller.
 */
#include "ui/TNOrderToolbar.h"

#include <QWidget>

#include "platform/ui/Anchor.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Toolbar.h"

namespace TNOrderToolbar {

void show(tk::ViewController *screen, QWidget *view)
{
    tk::NavigationController *navigation = screen ? screen->navigationController() : nullptr;
    if (!navigation || !view)
        return;
    tk::Toolbar *toolbar = navigation->toolbar();
    view->setParent(toolbar);
    tk::Anchor::fill(view, toolbar);
    view->show();
    // Shown at once, without animation, unlike hide().
    navigation->setToolbarHidden(false, false);
}

void hide(tk::ViewController *screen, QWidget *view, bool animated)
{
    if (view) {
        tk::Anchor::remove(view);
        view->hide();
        // With no parent, the view is no longer deleted along with the toolbar and stays with the
        // caller.
        view->setParent(nullptr);
    }
    if (tk::NavigationController *navigation = screen ? screen->navigationController() : nullptr)
        navigation->setToolbarHidden(true, animated);
}

} // namespace TNOrderToolbar
