/*
 * Supplies the TN_MODEL_DEFINE definitions for the cargo-type node that carries children.
 */
#include "model/TNCargoTypeVo.h"

TN_MODEL_DEFINE(TNCargoTypeVo)
