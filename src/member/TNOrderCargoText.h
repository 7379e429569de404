#pragma once
// The cargo line of an order's row in the inbox and the valuation list: empty without cargo, else the first
// cargo's name, followed by "等(%d件物品)" with the number of all cargos when there are two or more.
#include <QString>

class TNOrderInfo;

namespace TNOrderCargoText {

QString of(const TNOrderInfo &order);

} // namespace TNOrderCargoText
