/*
 * Registers TNCargoLogisticsInfoCell with the class registry, so it can be made by its class name.
 */
#include "ordering/TNCargoLogisticsInfoCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNCargoLogisticsInfoCell)

#include "moc_TNCargoLogisticsInfoCell.cpp"
