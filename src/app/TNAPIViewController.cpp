/*
 * Reaches the tab controller through the application delegate, and does nothing when that delegate
 * is not an AppDelegate.
 */
#include "app/TNAPIViewController.h"

#include "app/AppDelegate.h"
#include "app/TNMainTabController.h"
#include "platform/ui/Application.h"

void TNAPIViewController::toTab(int tag, const QVariantMap &param)
{
    auto *delegate = dynamic_cast<AppDelegate *>(tk::Application::shared()->delegate());
    if (!delegate)
        return;
    delegate->mainTabController()->toTab(tag, param);
}
