/*
 * Instantiates the TN_MODEL_DEFINE part of the order search answer model, whose fields its header
 * declares.
 */
#include "model/TNOrderSearchResult.h"

TN_MODEL_DEFINE(TNOrderSearchResult)
