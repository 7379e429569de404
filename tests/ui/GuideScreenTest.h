#pragma once
// What the tests of the guide's screens share: the fake service the program talks to, and a window whose navigation
// stack a screen is pushed on over another, as a menu would open it.
#include <QByteArray>
#include <gtest/gtest.h>

#include "platform/foundation/NetworkAccess.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/MessageOverlay.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "support/FakeService.h"

class GuideScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_savedUrl = qgetenv("TARN_API_BASE_URL");
        fd::Settings::set("TARN_API_BASE_URL", service.baseUrl().toUtf8());
    }
    void TearDown() override
    {
        tk::MessageOverlay::dismiss();
        fd::NetworkAccess::manager()->clearConnectionCache();
        fd::Settings::set("TARN_API_BASE_URL", m_savedUrl);
    }
    void pushOnStack(tk::ViewController *screen)
    {
        window.setRootViewController(navigation);
        window.makeKeyAndVisible();
        navigation->pushViewController(screen, false);
    }

    tarn::test::FakeService service;
    tk::Window window;
    tk::NavigationController *navigation = new tk::NavigationController(new tk::ViewController);

private:
    QByteArray m_savedUrl;
};
