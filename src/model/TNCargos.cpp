/*
 * Supplies the TN_MODEL_DEFINE definitions for the model of one order cargo item.
 */
#include "model/TNCargos.h"

TN_MODEL_DEFINE(TNCargos)
