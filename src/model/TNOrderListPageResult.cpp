/*
 * Instantiates the TN_MODEL_DEFINE part of the order list page model, whose fields its header
 * declares.
 */
#include "model/TNOrderListPageResult.h"

TN_MODEL_DEFINE(TNOrderListPageResult)
