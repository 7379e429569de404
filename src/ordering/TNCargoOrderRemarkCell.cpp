/*
 * Registers the remark cell class by name, so a row listing it can create it.
 */
#include "ordering/TNCargoOrderRemarkCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNCargoOrderRemarkCell)

#include "moc_TNCargoOrderRemarkCell.cpp"
