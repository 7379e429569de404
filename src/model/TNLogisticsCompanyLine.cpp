/*
 * Only the TN_MODEL_DEFINE expansion for TNLogisticsCompanyLine; the class adds no methods.
 */
#include "model/TNLogisticsCompanyLine.h"

TN_MODEL_DEFINE(TNLogisticsCompanyLine)
