#include "member/TNOrderCargoText.h"

#include "model/TNOrderInfo.h"

namespace TNOrderCargoText {

QString of(const TNOrderInfo &order)
{
    const QList<std::shared_ptr<TNCargos>> &cargos = order.cargos();
    if (cargos.isEmpty())
        return {};
    QString text = cargos.first() ? cargos.first()->name() : QString();
    if (cargos.size() >= 2)
        text += QStringLiteral("等(%1件物品)").arg(cargos.size());
    return text;
}

} // namespace TNOrderCargoText
