/*
 * Opens an order's detail from its number. openWithViewController() keeps the navigation
 * controller and the number, then loads the order through an info manager made on first use, whose
 * parameters read the stored number at send time. On success, the answer's "data" is parsed into
 * an order and pushed on the kept controller. An answer that yields no order shows "订单不存在", and a
 * failed call only logs.
 */
#include "orders/TNOrderDetailOpenHelper.h"

#include <QDebug>

#include "model/TNOrderInfo.h"
#include "orders/TNOrderDetailPush.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "ui/TNUIUtils.h"

TK_REGISTER_CLASS(TNOrderDetailOpenHelper)

TNOrderDetailOpenHelper::TNOrderDetailOpenHelper(QObject *parent) : QObject(parent) {}

tk::NavigationController *TNOrderDetailOpenHelper::viewController() const { return m_viewController; }

void TNOrderDetailOpenHelper::openWithViewController(tk::NavigationController *navigationController,
                                                     const QString &orderNo)
{
    // Both values must be stored before loading, since the request's parameters and the later push
    // read them.
    m_viewController = navigationController;
    m_orderNo = orderNo;
    orderInfoManager()->loadData();
}

std::shared_ptr<TNAPIOrderInfoManager> TNOrderDetailOpenHelper::orderInfoManager()
{
    if (!m_orderInfoManager) {
        m_orderInfoManager = m_calls.make<TNAPIOrderInfoManager>({
            .params = [this] { return QVariantMap{{QStringLiteral("orderNo"), m_orderNo}}; },
            .success = [this](RTAPIBaseManager *m) { loaded(m); },
            .failure = [](RTAPIBaseManager *) { qInfo("managerCallAPIDidFailed"); },
        });
    }
    return m_orderInfoManager;
}

void TNOrderDetailOpenHelper::loaded(RTAPIBaseManager *manager)
{
    const std::shared_ptr<TNOrderInfo> order = TNOrderInfo::initWithJson(manager->fetchedAnswer().value("data"));
    if (!order) {
        TNUIUtils::showErrorMsg(QStringLiteral("订单不存在"));
        return;
    }
    TNOrderDetailPush::push(m_viewController.data(), order);
}

#include "moc_TNOrderDetailOpenHelper.cpp"
