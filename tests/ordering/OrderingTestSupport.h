#pragma once
// Helpers of the order-flow tests: contacts and lines, and what the message overlay shows; the stage, the
// program's start and its login come from the application harness.
#include <QNetworkAccessManager>
#include <QPointer>
#include <QString>
#include <memory>

#include "app/AppDelegate.h"
#include "app/TNAPICurrentUserManager.h"
#include "app/TNEvents.h"
#include "app/TNMainTabController.h"
#include "app/TNOrderStepScreen.h"
#include "app/account/TNLoginViewController.h"
#include "model/TNContactInfo.h"
#include "model/TNLine.h"
#include "model/TNOrderInfo.h"
#include "ordering/TNCargoOrderSubmitStep0ViewController.h"
#include "platform/foundation/NetworkAccess.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageOverlay.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "support/TestSupport.h"
#include "support/UiDriver.h"
#include "support/app/AppHarness.h"
#include "support/app/ProgramStart.h"

namespace ordertest {

using tarn::test::harness::Stage;
using tarn::test::harness::closeConnections;
using tarn::test::harness::launchProgram;
using tarn::test::harness::logIn;

inline std::shared_ptr<TNContactInfo> contact(const QString &name, const QString &province, const QString &city,
                                              const QString &type = TNContactInfo::kTypeSender)
{
    auto c = std::make_shared<TNContactInfo>();
    c->setId(QStringLiteral("C-") + name);
    c->setName(name);
    c->setPhone(QStringLiteral("13812345678"));
    c->setProvince(province);
    c->setCity(city);
    c->setAddress(QStringLiteral("人民路 1 号"));
    c->setType(type);
    return c;
}

// 上海市 → 广东省 广州市.
inline std::shared_ptr<TNLine> shanghaiToGuangzhou()
{
    auto line = std::make_shared<TNLine>();
    line->setId(QStringLiteral("L100"));
    line->setStartProvince(QStringLiteral("上海市"));
    line->setStartCity(QStringLiteral("上海市"));
    line->setEndProvince(QStringLiteral("广东省"));
    line->setEndCity(QStringLiteral("广州市"));
    return line;
}

// As the line search opens the flow: step 0 of a new order holding the line Shanghai to Guangzhou, from the typed
// opener (the tab bar hidden while it is pushed), pushed on `nav`; nullptr when the opener makes none.
inline TNCargoOrderSubmitStep0ViewController *pushFirstStep(tk::NavigationController *nav)
{
    auto order = std::make_shared<TNOrderInfo>();
    order->setLine(shanghaiToGuangzhou());
    auto *step = qobject_cast<TNCargoOrderSubmitStep0ViewController *>(TNOrderStepScreen::makeFirst(order));
    if (step)
        nav->pushViewController(step, true);
    return step;
}

// The error text the overlay shows now ("" when it shows none).
inline QString errorShown()
{
    tk::MessageOverlay *overlay = tk::MessageOverlay::shared();
    return overlay->isShowing() && overlay->kind() == tk::MessageOverlay::Kind::Error ? overlay->text() : QString();
}

inline void clearMessages() { tk::MessageOverlay::dismiss(); }

} // namespace ordertest
