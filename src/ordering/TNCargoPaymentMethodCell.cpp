/*
 * Registers the payment method row with the toolkit's class registry.
 */
#include "ordering/TNCargoPaymentMethodCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNCargoPaymentMethodCell)

#include "moc_TNCargoPaymentMethodCell.cpp"
