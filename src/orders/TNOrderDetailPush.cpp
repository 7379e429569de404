#include "orders/TNOrderDetailPush.h"

#include <QDebug>

#include "model/TNOrderInfo.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"

namespace TNOrderDetailPush {

void push(tk::ViewController *from, const std::shared_ptr<TNOrderInfo> &orderInfo)
{
    tk::NavigationController *navigation = from ? from->navigationController() : nullptr;
    if (!navigation || !orderInfo)
        return;
    const QString name = QStringLiteral("TNOrderDetailViewController");
    tk::ViewController *detail = tk::ClassRegistry::instance().createAs<tk::ViewController>(name);
    if (!detail || !QMetaObject::invokeMethod(detail, "setOrderInfo", Qt::DirectConnection,
                                              Q_ARG(std::shared_ptr<TNOrderInfo>, orderInfo))) {
        qInfo().noquote() << name << "is not available yet: order" << orderInfo->id() << "not opened";
        delete detail;
        return;
    }
    detail->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(detail, true);
}

} // namespace TNOrderDetailPush
