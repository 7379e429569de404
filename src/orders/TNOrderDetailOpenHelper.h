#pragma once
// Opens the order a push names: reads it with "order/get.do" and pushes its detail, already filled, on the stack the
// tab shell gives. A second open while the first is still asking replaces it (only the latest order opens); an
// answer without an order shows "订单不存在"; a failure shows nothing; a stack that is gone by the answer gets
// nothing. The shell makes one by class name and keeps it.
#include <QObject>
#include <QPointer>
#include <memory>

#include "app/TNOrderDetailOpening.h"
#include "net/TNCalls.h"
#include "orders/TNAPIOrderInfoManager.h"

namespace tk {
class NavigationController;
}

class TNOrderDetailOpenHelper : public QObject, public TNOrderDetailOpening
{
    Q_OBJECT
public:
    explicit TNOrderDetailOpenHelper(QObject *parent = nullptr);

    void openWithViewController(tk::NavigationController *navigationController, const QString &orderNo) override;

    QString orderNo() const { return m_orderNo; }
    tk::NavigationController *viewController() const;
    // Made on first use; its load cancels one still running.
    std::shared_ptr<TNAPIOrderInfoManager> orderInfoManager();

private:
    void loaded(RTAPIBaseManager *manager);

    QPointer<tk::NavigationController> m_viewController;
    QString m_orderNo;
    std::shared_ptr<TNAPIOrderInfoManager> m_orderInfoManager;
    // Last: its requests are cancelled before the rest goes.
    TNCalls m_calls;
};
