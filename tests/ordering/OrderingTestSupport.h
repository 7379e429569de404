#pragma once
// Helpers of the order-flow tests: a window with a navigation stack, contacts and lines, and what the message
// overlay shows.
#include <QNetworkAccessManager>
#include <QPointer>
#include <QString>
#include <memory>

#include "model/TNContactInfo.h"
#include "model/TNLine.h"
#include "model/TNOrderInfo.h"
#include "platform/foundation/NetworkAccess.h"
#include "platform/ui/MessageOverlay.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "support/TestSupport.h"

namespace ordertest {

// A window whose root screen is an empty screen inside a navigation controller.
struct Stage
{
    tk::Window window;
    tk::ViewController *root = new tk::ViewController;
    tk::NavigationController *navigation = new tk::NavigationController(root);
    Stage()
    {
        window.setRootViewController(navigation);
        window.makeKeyAndVisible();
        tarn::test::spin(5);
    }
    void push(tk::ViewController *screen)
    {
        navigation->pushViewController(screen, true);
        tarn::test::spin(5);
    }
    tk::ViewController *top() const { return navigation->topViewController(); }
};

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

// The error text the overlay shows now ("" when it shows none).
inline QString errorShown()
{
    tk::MessageOverlay *overlay = tk::MessageOverlay::shared();
    return overlay->isShowing() && overlay->kind() == tk::MessageOverlay::Kind::Error ? overlay->text() : QString();
}

inline void clearMessages() { tk::MessageOverlay::dismiss(); }

// Closes idle HTTP connections, so a test's service stops at once instead of waiting out keep-alive.
inline void closeConnections() { fd::NetworkAccess::manager()->clearConnectionCache(); }

} // namespace ordertest
