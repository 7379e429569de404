#include "member/TNMineViewController.h"

#include "app/TNAPICurrentUserManager.h"
#include "app/TNEvents.h"
#include "member/TNAboutViewController.h"
#include "member/TNAdviseViewController.h"
#include "member/TNMessageListViewController.h"
#include "member/TNMineAboutCell.h"
#include "member/TNMineContactCell.h"
#include "member/TNMineHelpCell.h"
#include "member/TNMineProfileCell.h"
#include "member/TNMineSecurityCell.h"
#include "member/TNMineSettingCell.h"
#include "member/TNMineValuationCell.h"
#include "member/TNProfileViewController.h"
#include "member/TNSecurityViewController.h"
#include "member/TNSettingViewController.h"
#include "member/TNValuactionListViewController.h"
#include "model/TNMessageStatReformer.h"
#include "app/TNContactBookScreen.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"

TK_REGISTER_CLASS(TNMineViewController)

TNMineViewController::TNMineViewController(QObject *parent) : TNMemberPageViewController(parent)
{
    setBarLook({.navigationBar = BarLook::Show::Hidden, .animated = true});
}

TNMineViewController::~TNMineViewController() { fd::NotificationCenter::instance().removeObserver(this); }

QStringList TNMineViewController::makeCellIdArray() const
{
    return {QStringLiteral("TNMineHeaderCell"),    QStringLiteral("TNMineProfileCell"),
            QStringLiteral("TNMineSecurityCell"),  QStringLiteral("TNMineContactCell"),
            QStringLiteral("TNMineMsgCell"),       QStringLiteral("TNMineValuationCell"),
            QStringLiteral("TNHomeSeparatorCell"), QStringLiteral("TNMineSettingCell"),
            QStringLiteral("TNMineHelpCell"),      QStringLiteral("TNMineAboutCell")};
}

std::shared_ptr<TNAPIMessageStatManager> TNMineViewController::messageStatManager()
{
    if (!m_messageStatManager) {
        m_messageStatManager = calls().make<TNAPIMessageStatManager>({
            .success = [this](RTAPIBaseManager *m) { messageStatLoaded(m); },
        });
    }
    return m_messageStatManager;
}

void TNMineViewController::viewDidLoad()
{
    TNMemberPageViewController::viewDidLoad();
    loadMessageStat();
    auto &center = fd::NotificationCenter::instance();
    center.addObserver(this, TNEvents::kEventMessageRead, [this](const fd::Notification &) { loadMessageStat(); });
    // One member's count is never shown to the next.
    center.addObserver(this, TNEvents::kEventLoginRequired, [this](const fd::Notification &) { forgetMessageStat(); });
    center.addObserver(this, TNEvents::kEventLoginSuccess, [this](const fd::Notification &) { loadMessageStat(); });
    // A push brings a new message: the badge follows at once, not on the next visit.
    center.addObserver(this, TNEvents::kEventRemoteNotification, [this](const fd::Notification &) {
        if (TNAPICurrentUserManager::instance()->isLogined())
            loadMessageStat();
    });
}

void TNMineViewController::viewWillAppear(bool animated)
{
    TNMemberPageViewController::viewWillAppear(animated);
    // The first appearance follows the load's own request.
    if (TNAPICurrentUserManager::instance()->isLogined() && !messageStatManager()->isLoading())
        loadMessageStat();
}

void TNMineViewController::configureCell(tk::TableViewCell *cell, const QString &, const tk::IndexPath &)
{
    if (auto *msg = qobject_cast<TNMineMsgCell *>(cell)) {
        m_msgCell = msg;
        msg->setCount(m_messageStatResult ? m_messageStatResult->totalUnread() : 0);
    }
}

bool TNMineViewController::checkLogin()
{
    if (TNAPICurrentUserManager::instance()->isLogined())
        return true;
    fd::NotificationCenter::instance().post(TNEvents::kEventLoginRequired);
    return false;
}

void TNMineViewController::loadMessageStat() { messageStatManager()->loadData(); }

void TNMineViewController::messageStatLoaded(RTAPIBaseManager *manager)
{
    auto result = manager->fetch<std::shared_ptr<TNMessageStatResult>>(TNMessageStatReformer::instance());
    if (!result)
        return;
    m_messageStatResult = std::move(result);
    if (m_msgCell)
        m_msgCell->setCount(m_messageStatResult ? m_messageStatResult->totalUnread() : 0);
}

void TNMineViewController::forgetMessageStat()
{
    if (m_messageStatManager)
        m_messageStatManager->cancelAllRequests();
    m_messageStatResult.reset();
    if (m_msgCell)
        m_msgCell->setCount(0);
}

tk::ViewController *TNMineViewController::screenForRow(tk::TableViewCell *cell)
{
    const bool open = qobject_cast<TNMineHelpCell *>(cell) || qobject_cast<TNMineAboutCell *>(cell);
    const bool gated = qobject_cast<TNMineProfileCell *>(cell) || qobject_cast<TNMineSecurityCell *>(cell)
                       || qobject_cast<TNMineContactCell *>(cell) || qobject_cast<TNMineMsgCell *>(cell)
                       || qobject_cast<TNMineValuationCell *>(cell) || qobject_cast<TNMineSettingCell *>(cell);
    if (!open && !gated)
        return nullptr;
    if (gated && !checkLogin())
        return nullptr;
    if (qobject_cast<TNMineProfileCell *>(cell))
        return new TNProfileViewController;
    if (qobject_cast<TNMineSecurityCell *>(cell))
        return new TNSecurityViewController;
    if (qobject_cast<TNMineContactCell *>(cell))
        return TNContactBookScreen::makeForManager();
    if (qobject_cast<TNMineSettingCell *>(cell))
        return new TNSettingViewController;
    if (qobject_cast<TNMineHelpCell *>(cell))
        return new TNAdviseViewController;
    if (qobject_cast<TNMineAboutCell *>(cell))
        return new TNAboutViewController;
    if (qobject_cast<TNMineMsgCell *>(cell)) {
        auto *inbox = new TNMessageListViewController;
        inbox->setMessageType(TNMessageListViewController::kOrderMessages);
        return inbox;
    }
    return new TNValuactionListViewController;
}

void TNMineViewController::didSelectRowAtIndexPath(tk::TableView *table, const tk::IndexPath &indexPath)
{
    TNMemberPageViewController::didSelectRowAtIndexPath(table, indexPath);
    tk::ViewController *screen = screenForRow(table->cellForRowAtIndexPath(indexPath));
    if (!screen)
        return;
    screen->setHidesBottomBarWhenPushed(true);
    push(screen);
}

#include "moc_TNMineViewController.cpp"
