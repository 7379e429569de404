/*
 * Only the TN_MODEL_DEFINE expansion for TNMessageStat; the class adds no methods.
 */
#include "model/TNMessageStat.h"

TN_MODEL_DEFINE(TNMessageStat)
