/*
 * Instantiates the TN_MODEL_DEFINE part of the order message page model, whose fields its header
 * declares.
 */
#include "model/TNOrderMessageListPageResult.h"

TN_MODEL_DEFINE(TNOrderMessageListPageResult)
