/*
 * Drives the payment screen. The cell id list fixes the row order. A row tap picks a channel,
 * which sets the toolbar amount and enables submit. Submit runs that channel's pay request, whose
 * manager is made once and hands its answer to a start method that launches the vendor library.
 * Results come back by the Alipay callback or by notifications observed from viewDidLoad, and each
 * of these ends in report, which posts the outcome event and tells the delegate. The table
 * selection is the only record of the chosen channel.
 */
#include "orders/TNOrderPaymentViewController.h"

#include <QCoreApplication>
#include <QDebug>

#include "app/TNEvents.h"
#include "orders/TNOrderPaymentHeaderCell.h"
#include "orders/TNOrderWxpayReformer.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/sdk/AlipaySDK.h"
#include "platform/sdk/UPPaymentControl.h"
#include "platform/sdk/WXApi.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Toolbar.h"
#include "ui/TNUIColors.h"
#include "ui/TNUIUtils.h"
#include "util/TNStringUtils.h"

TK_REGISTER_CLASS(TNOrderPaymentViewController)

namespace {
// channelOfRow compares row ids against these same constants, so a row's channel follows from its
// id, not from its position.
const QString kHeaderCell = QStringLiteral("TNOrderPaymentHeaderCell");
const QString kSeparatorCell = QStringLiteral("TNHomeSeparatorCell");
const QString kWebBankCell = QStringLiteral("TNOrderPaymentWebBankCell");
const QString kAlipayCell = QStringLiteral("TNOrderPaymentAlipayCell");
const QString kWeixinCell = QStringLiteral("TNOrderPaymentWeixinCell");
// Given to the Alipay and UnionPay libraries as their scheme argument.
const QString kAlipayScheme = QStringLiteral("TarnAlipay");
const QString kUnionpayScheme = QStringLiteral("TarnUnionpapy");
const QString kUnionpayMode = QStringLiteral("00");

QVariant orderObject(const std::shared_ptr<TNOrderInfo> &order)
{
    // A missing order posts the event with no object instead of a QVariant holding a null pointer.
    return order ? QVariant::fromValue(order) : QVariant();
}

// The data text of a manager's kept answer.
QString answerData(RTAPIBaseManager *manager)
{
    // A number is given as its text, as a dictionary's value would be.
    return manager->fetchedAnswer().value("data").toScalarVariant().toString();
}
} // namespace

TNOrderPaymentViewController::TNOrderPaymentViewController(QObject *parent) : TNTableViewController(parent)
{
    setBarLook({.navigationBar = BarLook::Show::Shown,
                .noShadow = true});
    // The chosen channel stays chosen when the screen shows again (a push opened over it, then back), as the
    // amount and the enabled "立即支付" do.
    setClearsSelectionOnViewWillAppear(false);
}

TNOrderPaymentViewController::~TNOrderPaymentViewController()
{
    // The observers added in viewDidLoad capture this, so every one must go before the object
    // does.
    fd::NotificationCenter::instance().removeObserver(this);
}

QStringList TNOrderPaymentViewController::makeCellIdArray() const
{
    // Rows 0 to 10. Three rows share the separator id. Only rows 3, 6 and 7 map to a channel, and
    // every other row gives Channel::None.
    return {kHeaderCell,
            kSeparatorCell,
            QStringLiteral("TNOrderPaymentBankHeaderCell"),
            kWebBankCell,
            kSeparatorCell,
            QStringLiteral("TNOrderPaymentThirdHeaderCell"),
            kAlipayCell,
            kWeixinCell,
            kSeparatorCell,
            QStringLiteral("TNOrderPaymentOfflineHeaderCell"),
            QStringLiteral("TNOrderPaymentOfflineCompanyCell")};
}

float TNOrderPaymentViewController::amountFor(Channel channel, const std::optional<double> &payAmount)
{
    // Worked numbers: for a payAmount of 100, Alipay gives 100 * 1.012 = 101.2, WebBank gives
    // 100.5, and Weixin or None gives 100, all in float. A missing amount gives 0 on every
    // channel.
    const float amount = payAmount ? float(*payAmount) : 0.0f;
    switch (channel) {
    case Channel::Alipay:
        return amount * kAlipayFactor;
    case Channel::WebBank:
        return amount * kWebBankFactor;
    case Channel::Weixin:
    case Channel::None:
        break;
    }
    return amount;
}

TNOrderPaymentViewController::Channel TNOrderPaymentViewController::channelOfRow(int row) const
{
    // value() returns an empty string for a row outside the list, which falls through to None.
    const QString name = cellIdArray().value(row);
    if (name == kWebBankCell)
        return Channel::WebBank;
    if (name == kAlipayCell)
        return Channel::Alipay;
    if (name == kWeixinCell)
        return Channel::Weixin;
    return Channel::None;
}

TNOrderPaymentViewController::Channel TNOrderPaymentViewController::selectedChannel()
{
    const tk::IndexPath selected = tableView()->indexPathForSelectedRow();
    // With no selected row the index is invalid, which means no channel.
    return selected.isValid() ? channelOfRow(selected.row()) : Channel::None;
}

void TNOrderPaymentViewController::configTableView()
{
    TNTableViewController::configTableView();
    tableView()->setEstimatedRowHeight(140);
    tableView()->setBackgroundColor(TNUIColors::pageBackground());
}

void TNOrderPaymentViewController::viewDidLoad()
{
    TNTableViewController::viewDidLoad();
    configView();
    auto &center = fd::NotificationCenter::instance();
    // Observed once per load. Each handler drops its own observer at its first result, so a second
    // WeChat or UnionPay payment from the same screen goes unobserved.
    center.addObserver(this, TNEvents::kEventWeixinPaymentResult,
                       [this](const fd::Notification &n) { handleWeixinPaymentResult(n.userInfo); });
    center.addObserver(this, TNEvents::kEventUnionPaymentResult,
                       [this](const fd::Notification &n) { handleUnionPaymentResult(n.userInfo); });
}

void TNOrderPaymentViewController::configView()
{
    setTitle(QStringLiteral("支付"));
    // No channel at start: the plain amount, and nothing to submit.
    toolbarView()->setPayTotal(double(amountFor(Channel::None, m_orderInfo ? m_orderInfo->payAmount() : std::nullopt)));
    toolbarView()->submitButton()->setEnabled(false);
}

TNOrderPaymentToolbarView *TNOrderPaymentViewController::toolbarView()
{
    // The factory wires the submit button to didTouchUpSubmitButton. toolbarView is called from
    // configView and from every row selection.
    return toolbarContentAs<TNOrderPaymentToolbarView>(
        [this] {
            auto *view = new TNOrderPaymentToolbarView;
            view->submitButton()->addTarget(this, [this] { didTouchUpSubmitButton(); });
            return view;
        },
        ToolbarHiding::Animated);
}

void TNOrderPaymentViewController::configureCell(tk::TableViewCell *cell, const QString &cellId,
                                                 const tk::IndexPath &indexPath)
{
    TNTableViewController::configureCell(cell, cellId, indexPath);
    // Only the header needs the order. qobject_cast returns null for every other cell, which skips
    // them.
    if (auto *header = qobject_cast<TNOrderPaymentHeaderCell *>(cell))
        header->setOrderInfo(m_orderInfo);
}

void TNOrderPaymentViewController::didSelectRowAtIndexPath(tk::TableView *, const tk::IndexPath &indexPath)
{
    // Worked case: with a payAmount of 50, tapping row 6 shows "实付金额: 50.60" and enables submit.
    // Tapping a separator or title row shows 50.00 and disables it.
    const Channel channel = channelOfRow(indexPath.row());
    toolbarView()->setPayTotal(double(amountFor(channel, m_orderInfo ? m_orderInfo->payAmount() : std::nullopt)));
    toolbarView()->submitButton()->setEnabled(channel != Channel::None);
}

// An order whose id is empty counts as having no number.
bool TNOrderPaymentViewController::hasOrderNumber() const { return m_orderInfo && !m_orderInfo->id().isEmpty(); }

QVariantMap TNOrderPaymentViewController::payParams() const
{
    return {{QStringLiteral("order_no"), m_orderInfo ? m_orderInfo->id() : QString()}};
}

template <class Manager>
std::shared_ptr<Manager> TNOrderPaymentViewController::payManager(
    std::shared_ptr<Manager> &held, void (TNOrderPaymentViewController::*start)(RTAPIBaseManager *))
{
    // Made only on first use, and later calls reuse it. Its callbacks capture this, so the manager
    // lives no longer than this screen's members.
    if (!held) {
        held = calls().make<Manager>({
            .params = [this] { return payParams(); },
            .success = [this, start](RTAPIBaseManager *m) { (this->*start)(m); },
            // A failed pay request ends silently; the person may tap again.
            .failure = {},
            // An order without number has nothing to pay: nothing is sent.
            .checkParams = [this](RTAPIBaseManager *, const QVariantMap &) { return hasOrderNumber(); },
        });
    }
    return held;
}

std::shared_ptr<TNAPIOrderAlipayManager> TNOrderPaymentViewController::alipayManager()
{
    return payManager(m_alipayManager, &TNOrderPaymentViewController::startAlipay);
}

std::shared_ptr<TNAPIOrderUnionpayManager> TNOrderPaymentViewController::unionpayManager()
{
    return payManager(m_unionpayManager, &TNOrderPaymentViewController::startUnionpay);
}

std::shared_ptr<TNAPIOrderWxpayManager> TNOrderPaymentViewController::wxpayManager()
{
    return payManager(m_wxpayManager, &TNOrderPaymentViewController::startWxpay);
}

void TNOrderPaymentViewController::didTouchUpSubmitButton()
{
    // The channel is read from the selection at tap time, so it always matches the highlighted
    // row.
    switch (selectedChannel()) {
    case Channel::Alipay:
        alipayManager()->loadData();
        break;
    case Channel::Weixin:
        // Both checks come before the request, so no pay.do call is made when WeChat cannot take
        // the payment.
        if (!sdk::WXApi::isWXAppInstalled()) {
            TNUIUtils::showErrorMsg(QStringLiteral("您未安装微信, 请去应用商店下载安装"));
            return;
        }
        if (!sdk::WXApi::isWXAppSupportApi()) {
            TNUIUtils::showErrorMsg(QStringLiteral("您的微信版本过低, 建议升级到6.0以上版本"));
            return;
        }
        wxpayManager()->loadData();
        break;
    case Channel::WebBank:
        unionpayManager()->loadData();
        break;
    // Submit stays disabled without a channel, and even if it is tapped, nothing is sent.
    case Channel::None:
        break;
    }
}

void TNOrderPaymentViewController::startAlipay(RTAPIBaseManager *manager)
{
    // The QPointer tells whether this screen still exists when the library calls back later.
    const QPointer<TNOrderPaymentViewController> self(this);
    // Held by the library for the process, so a result that comes after this screen went is still announced.
    sdk::AlipaySDK::defaultService()->payOrder(
        answerData(manager), kAlipayScheme, QCoreApplication::instance(), [self](const QVariantMap &resultDic) {
            // Only the status: the rest of the result is the vendor's signed text.
            qInfo().noquote() << "result = resultStatus" << resultDic.value(QStringLiteral("resultStatus")).toString();
            // If the screen is still alive, handleAlipayResult posts the event with the order and
            // tells the delegate. Otherwise only the bare event is posted, with no order and no
            // delegate call.
            if (self) {
                self->handleAlipayResult(resultDic);
                return;
            }
            const QString status = resultDic.value(QStringLiteral("resultStatus")).toString();
            // "9000" maps to success, "6001" to cancel, and any other status, including none, to
            // error.
            const QString event = TNStringUtils::isEquals(status, QStringLiteral("9000"))
                ? TNEvents::kEventPaymentSuccess
                : TNStringUtils::isEquals(status, QStringLiteral("6001")) ? TNEvents::kEventPaymentCancel
                                                                          : TNEvents::kEventPaymentError;
            fd::NotificationCenter::instance().post(event);
        });
}

void TNOrderPaymentViewController::startWxpay(RTAPIBaseManager *manager)
{
    // The reformer turns the server's answer into the WeChat request. The result arrives later as
    // kEventWeixinPaymentResult.
    const auto request = manager->fetch<std::shared_ptr<sdk::PayReq>>(TNOrderWxpayReformer::instance());
    sdk::WXApi::sendReq(*request);
}

void TNOrderPaymentViewController::startUnionpay(RTAPIBaseManager *manager)
{
    const QString tn = answerData(manager);
    // An empty transaction number starts nothing and shows nothing.
    if (tn.isEmpty())
        return;
    sdk::UPPaymentControl::defaultControl()->startPay(tn, kUnionpayScheme, kUnionpayMode, this);
}

void TNOrderPaymentViewController::handleAlipayResult(const QVariantMap &resultDic)
{
    const QVariant status = resultDic.value(QStringLiteral("resultStatus"));
    // A missing or null status becomes an empty code, which reaches the delegate as an error with
    // "".
    const QString code = status.isValid() && !status.isNull() ? status.toString() : QString();
    if (TNStringUtils::isEquals(code, QStringLiteral("9000")))
        report(Outcome::Success, code);
    else if (TNStringUtils::isEquals(code, QStringLiteral("6001")))
        report(Outcome::Cancel, code);
    else
        report(Outcome::Error, code);
}

void TNOrderPaymentViewController::handleWeixinPaymentResult(const QVariantMap &userInfo)
{
    const qint32 code = qint32(userInfo.value(QStringLiteral("code")).toLongLong());
    // One result per observation: a later WeChat payment from this screen is not handled here.
    fd::NotificationCenter::instance().removeObserver(this, TNEvents::kEventWeixinPaymentResult);
    // 0 is success, -2 is cancel, and any other value is an error whose text is the number, as in
    // -1 giving "-1".
    if (code == 0)
        report(Outcome::Success, QString());
    else if (code == -2)
        report(Outcome::Cancel, QString());
    else
        report(Outcome::Error, QString::number(code));
}

void TNOrderPaymentViewController::handleUnionPaymentResult(const QVariantMap &userInfo)
{
    // Matched exactly: "success" and "cancel" are handled, and any other text, such as "fail", is
    // passed on as the error code, empty when missing.
    const QString code = userInfo.value(QStringLiteral("code")).toString();
    fd::NotificationCenter::instance().removeObserver(this, TNEvents::kEventUnionPaymentResult);
    if (code == QStringLiteral("success"))
        report(Outcome::Success, QString());
    else if (code == QStringLiteral("cancel"))
        report(Outcome::Cancel, QString());
    else
        report(Outcome::Error, code);
}

void TNOrderPaymentViewController::report(Outcome outcome, const QString &errorCode)
{
    // The order and a QPointer are taken before posting because an observer of the posted event
    // may delete this screen. self then tells whether the delegate may still be asked.
    const std::shared_ptr<TNOrderInfo> order = m_orderInfo;
    const QPointer<TNOrderPaymentViewController> self(this);
    auto &center = fd::NotificationCenter::instance();
    switch (outcome) {
    case Outcome::Success:
        center.post(TNEvents::kEventPaymentSuccess, orderObject(order));
        // The delegate is held weakly, so it reads as null once the delegate object is gone.
        if (self && paymentDelegate())
            paymentDelegate()->paymentSuccess(order);
        break;
    case Outcome::Cancel:
        center.post(TNEvents::kEventPaymentCancel, orderObject(order));
        if (self && paymentDelegate())
            paymentDelegate()->paymentCancel(order);
        break;
    case Outcome::Error:
        center.post(TNEvents::kEventPaymentError, orderObject(order));
        if (self && paymentDelegate())
            paymentDelegate()->paymentError(order, errorCode);
        break;
    }
}

#include "moc_TNOrderPaymentViewController.cpp"
