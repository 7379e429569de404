#pragma once
// "支付": pays one order that waits for payment. Header with number and amount, the channels 个人网银 (UnionPay),
// 支付宝 and 微信支付 with the amount each charges, and the company account for an offline transfer. "立即支付" asks
// "unionpay/pay.do", "alipay/pay.do" or "wxpay/pay.do" for the channel's payment data and starts the vendor's
// library with it; the result comes back through the application's URL entry (Alipay's callback, the shell's
// "kEventWeixinPaymentResult" and "kEventUnionPaymentResult"), is announced as "kEventPaymentSuccess",
// "kEventPaymentCancel" or "kEventPaymentError" with the order and told to the payment delegate. The screen stays
// open and changes nothing itself: whether the order is paid is the service's word, not the channel's result.
#include <QPointer>
#include <memory>

#include "model/TNOrderInfo.h"
#include "orders/TNAPIOrderAlipayManager.h"
#include "orders/TNAPIOrderUnionpayManager.h"
#include "orders/TNAPIOrderWxpayManager.h"
#include "orders/TNOrderPaymentDelegate.h"
#include "orders/TNOrderPaymentToolbarView.h"
#include "platform/ui/WeakRef.h"
#include "ui/TNTableViewController.h"

class TNOrderPaymentViewController : public TNTableViewController
{
    Q_OBJECT
public:
    enum class Channel { None, WebBank, Alipay, Weixin };
    // Surcharges, in single precision as the amount is computed.
    static constexpr float kAlipayFactor = 1.012f;
    static constexpr float kWebBankFactor = 1.005f;

    explicit TNOrderPaymentViewController(QObject *parent = nullptr);
    ~TNOrderPaymentViewController() override;

    std::shared_ptr<TNOrderInfo> orderInfo() const { return m_orderInfo; }
    void setOrderInfo(const std::shared_ptr<TNOrderInfo> &orderInfo) { m_orderInfo = orderInfo; }
    TNOrderPaymentDelegate *paymentDelegate() const { return m_paymentDelegate.get(); }
    void setPaymentDelegate(TNOrderPaymentDelegate *delegate) { m_paymentDelegate = delegate; }

    // The amount a channel charges for `payAmount` (missing: 0), in single precision.
    static float amountFor(Channel channel, const std::optional<double> &payAmount);
    // The channel of the selected row (None when no channel row is selected).
    Channel selectedChannel();

    TNOrderPaymentToolbarView *toolbarView();
    std::shared_ptr<TNAPIOrderAlipayManager> alipayManager();
    std::shared_ptr<TNAPIOrderUnionpayManager> unionpayManager();
    std::shared_ptr<TNAPIOrderWxpayManager> wxpayManager();

    void didTouchUpSubmitButton();
    void didSelectRowAtIndexPath(tk::TableView *tableView, const tk::IndexPath &indexPath) override;

    // The three result roads.
    void handleAlipayResult(const QVariantMap &resultDic);
    void handleWeixinPaymentResult(const QVariantMap &userInfo);
    void handleUnionPaymentResult(const QVariantMap &userInfo);

protected:
    QStringList makeCellIdArray() const override;
    void configureCell(tk::TableViewCell *cell, const QString &cellId, const tk::IndexPath &indexPath) override;
    void configTableView() override;
    void viewDidLoad() override;

private:
    enum class Outcome { Success, Cancel, Error };
    void configView();
    Channel channelOfRow(int row) const;
    QVariantMap payParams() const;
    bool hasOrderNumber() const;
    // The pay request of one channel, made once into `held`; its answer goes to `start`.
    template <class Manager>
    std::shared_ptr<Manager> payManager(std::shared_ptr<Manager> &held,
                                        void (TNOrderPaymentViewController::*start)(RTAPIBaseManager *));
    void startAlipay(RTAPIBaseManager *manager);
    void startWxpay(RTAPIBaseManager *manager);
    void startUnionpay(RTAPIBaseManager *manager);
    void report(Outcome outcome, const QString &errorCode);

    std::shared_ptr<TNOrderInfo> m_orderInfo;
    tk::WeakRef<TNOrderPaymentDelegate> m_paymentDelegate;
    std::shared_ptr<TNAPIOrderAlipayManager> m_alipayManager;
    std::shared_ptr<TNAPIOrderUnionpayManager> m_unionpayManager;
    std::shared_ptr<TNAPIOrderWxpayManager> m_wxpayManager;
};
