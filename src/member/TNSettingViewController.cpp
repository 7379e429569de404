/*
 * Loads, shows and saves the member's message settings. The get manager's success stores the
 * record in m_messageConfig and reloads the table, and configureCell then copies its flags into
 * the switches and remembers each switch row. On "保存", the save manager asks saveParams for the
 * record, overwritten with the current switch states. A successful save drops the get cache and
 * closes the screen.
 */
#include "member/TNSettingViewController.h"

#include <QMetaType>

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "ui/TNUIUtils.h"

TK_REGISTER_CLASS(TNSettingViewController)

namespace {
void showSaveFailure() { TNUIUtils::showErrorMsg(QStringLiteral("保存失败")); }
} // namespace

TNSettingViewController::TNSettingViewController(QObject *parent) : TNMemberFormViewController(parent)
{
    setTitle(QStringLiteral("设置"));
    setBarLook({.navigationBar = BarLook::Show::Shown, .animated = true});
}

QStringList TNSettingViewController::makeCellIdArray() const
{
    return {QStringLiteral("TNSettingSystemMsgCell"), QStringLiteral("TNSettingOrderMsgCell"),
            QStringLiteral("TNSettingPromotionMsgCell"), QStringLiteral("TNSettingSubmitCell")};
}

std::shared_ptr<TNAPISettingGetManager> TNSettingViewController::settingGetManager()
{
    // Both managers are made on first use and kept, so repeated loads reuse one manager and its
    // cache.
    if (!m_settingGetManager) {
        m_settingGetManager = calls().make<TNAPISettingGetManager>({
            .success = [this](RTAPIBaseManager *m) { loaded(m); },
            .failure = [this](RTAPIBaseManager *) { TNUIUtils::hideMsg(this); },
        });
    }
    return m_settingGetManager;
}

std::shared_ptr<TNAPISettingSaveManager> TNSettingViewController::settingSaveManager()
{
    if (!m_settingSaveManager) {
        // The params lambda runs when loadData is called, so it reads the switch positions as they
        // are at the tap.
        m_settingSaveManager = calls().make<TNAPISettingSaveManager>({
            .params = [this] { return saveParams(); },
            .success = [this](RTAPIBaseManager *) { saved(); },
            .failure = [](RTAPIBaseManager *) { showSaveFailure(); },
            // Nothing loaded, nothing to send.
            .checkParams = [](RTAPIBaseManager *, const QVariantMap &p) { return !p.isEmpty(); },
        });
    }
    return m_settingSaveManager;
}

void TNSettingViewController::viewDidLoad()
{
    TNMemberFormViewController::viewDidLoad();
    // Goes with the screen too, when it is left before the answer.
    TNUIUtils::showInfoMsg(QStringLiteral("加载中..."), this);
    // The load starts once, when the view loads; a failed load only hides the message and leaves
    // m_messageConfig null.
    settingGetManager()->loadData();
}

void TNSettingViewController::configureCell(tk::TableViewCell *cell, const QString &cellId,
                                            const tk::IndexPath &indexPath)
{
    TNMemberFormViewController::configureCell(cell, cellId, indexPath);
    // Before a record arrives, config is null and every switch is shown off.
    const TNMemberMessageConfig *config = m_messageConfig.get();
    if (auto *system = qobject_cast<TNSettingSystemMsgCell *>(cell)) {
        // Each row is kept in a QPointer so that saveParams can tell a row that was never made, or
        // was destroyed, from a live one.
        m_systemMsgCell = system;
        // The second argument false sets the state without animation, which matters when a reload
        // refills visible rows.
        system->enableSwitch()->setOn(config && config->systemMsgAlert(), false);
    } else if (auto *order = qobject_cast<TNSettingOrderMsgCell *>(cell)) {
        m_orderMsgCell = order;
        order->enableSwitch()->setOn(config && config->orderMsgAlert(), false);
    } else if (auto *promotion = qobject_cast<TNSettingPromotionMsgCell *>(cell)) {
        m_promotionMsgCell = promotion;
        promotion->enableSwitch()->setOn(config && config->promotionMsgAlert(), false);
    }
}

// Every tap sends a new save; nothing disables the button while a request is pending.
void TNSettingViewController::didTouchUpSubmitButton(tk::Button *) { settingSaveManager()->loadData(); }

QVariantMap TNSettingViewController::saveParams()
{
    // An empty map makes checkParams reject the call, so nothing is sent when no record was
    // loaded.
    if (!m_messageConfig)
        return {};
    // Rows not made yet keep the loaded flags.
    if (m_systemMsgCell)
        m_messageConfig->setSystemMsgAlert(m_systemMsgCell->enableSwitch()->isOn());
    if (m_orderMsgCell)
        m_messageConfig->setOrderMsgAlert(m_orderMsgCell->enableSwitch()->isOn());
    if (m_promotionMsgCell)
        m_messageConfig->setPromotionMsgAlert(m_promotionMsgCell->enableSwitch()->isOn());
    // The whole loaded record goes back, with only the three flags changed, so any other fields
    // are resent as they were loaded.
    return m_messageConfig->toDictionary();
}

void TNSettingViewController::loaded(RTAPIBaseManager *manager)
{
    TNUIUtils::hideMsg(this);
    // The record comes from the answer's "data" value; the table reload then runs configureCell
    // again, which sets the switches from it.
    m_messageConfig = TNMemberMessageConfig::initWithJson(manager->fetchedAnswer().value("data"));
    tableView()->reloadData();
}

void TNSettingViewController::saved()
{
    // Called without the screen, this hides whatever message is showing.
    TNUIUtils::hideMsg();
    // Clearing the cache makes the next load fetch the settings just saved instead of the cached
    // answer.
    settingGetManager()->clearCache();
    TNUIUtils::showSuccessMsg(QStringLiteral("保存成功"));
    if (tk::NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}

#include "moc_TNSettingViewController.cpp"
