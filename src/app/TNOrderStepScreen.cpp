/*
 * Builds the order flow's first step by class name, handing `order` to its "setOrderInfo" as it is
 * built; only a built step hides the tab bar when pushed.
 */
#include "app/TNOrderStepScreen.h"

#include "model/TNOrderInfo.h"
#include "platform/ui/ViewController.h"
#include "ui/TNScreenByName.h"

tk::ViewController *TNOrderStepScreen::makeFirst(const std::shared_ptr<TNOrderInfo> &order)
{
    tk::ViewController *step = TNScreenByName::make(QString::fromLatin1(kFirstStepClassName), "setOrderInfo", order);
    if (step)
        step->setHidesBottomBarWhenPushed(true);
    return step;
}
