#pragma once
// Helpers of the member-centre tests: a logged-in member, what the message overlay shows, recorded events and
// pictures made in memory; the stage, the program's start and its login come from the application harness.
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QStringList>
#include <memory>

#include "app/AppDelegate.h"
#include "app/TNAPICurrentUserManager.h"
#include "app/TNEvents.h"
#include "app/TNMainTabController.h"
#include "app/account/TNLoginViewController.h"
#include "model/TNMember.h"
#include "platform/foundation/NetworkAccess.h"
#include "platform/foundation/NotificationCenter.h"
#include "support/EventLog.h"
#include "support/Pictures.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageOverlay.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "support/TestSupport.h"
#include "support/UiDriver.h"
#include "support/app/AppHarness.h"
#include "support/app/ProgramStart.h"

namespace membertest {

using tarn::test::harness::closeConnections;
using tarn::test::harness::launchProgram;
using tarn::test::harness::logIn;
using tarn::test::harness::logOut;

// The harness's stage; a screen pushed on it hides the bottom bar, as the member centre's screens are pushed.
struct Stage : tarn::test::harness::Stage
{
    using tarn::test::harness::Stage::Stage;
    void push(tk::ViewController *screen)
    {
        screen->setHidesBottomBarWhenPushed(true);
        tarn::test::harness::Stage::push(screen);
    }
};

inline std::shared_ptr<TNMember> member(const QString &phone = QStringLiteral("13812345678"),
                                        const QString &avatar = QString())
{
    auto m = std::make_shared<TNMember>();
    m->setId(QStringLiteral("1000"));
    m->setName(QStringLiteral("张演示"));
    m->setPhone(phone);
    m->setAvatar(avatar);
    return m;
}

// Makes the member current and logged in for the test's life; forgets it on the way out.
struct LoggedIn
{
    std::shared_ptr<TNMember> who;
    explicit LoggedIn(std::shared_ptr<TNMember> m = member()) : who(std::move(m))
    {
        TNAPICurrentUserManager::instance()->setCurrentUser(who);
        TNAPICurrentUserManager::instance()->setLogined(true);
    }
    ~LoggedIn() { TNAPICurrentUserManager::instance()->clear(); }
};

using tarn::test::EventLog;

// The overlay's text now ("" when it shows nothing), and its kind.
inline QString shown()
{
    tk::MessageOverlay *overlay = tk::MessageOverlay::shared();
    return overlay->isShowing() ? overlay->text() : QString();
}
inline bool showsError() { return tk::MessageOverlay::shared()->kind() == tk::MessageOverlay::Kind::Error; }
inline bool showsSuccess() { return tk::MessageOverlay::shared()->kind() == tk::MessageOverlay::Kind::Success; }
inline void clearMessages() { tk::MessageOverlay::dismiss(); }

inline QImage picture(int w, int h, const QColor &colour = QColor(0x2E86DE))
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    QPainter p(&image);
    p.fillRect(0, 0, w / 2, h / 2, Qt::white);
    return image;
}
inline QByteArray png(const QImage &image) { return tarn::test::encodePng(image); }

} // namespace membertest
