/*
 * Only the TN_MODEL_DEFINE expansion for TNMemberMessageConfig; the class adds no methods.
 */
#include "model/TNMemberMessageConfig.h"

TN_MODEL_DEFINE(TNMemberMessageConfig)
