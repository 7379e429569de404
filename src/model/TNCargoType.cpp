/*
 * Supplies the TN_MODEL_DEFINE definitions for the cargo-type tree node model.
 */
#include "model/TNCargoType.h"

TN_MODEL_DEFINE(TNCargoType)
