/*
 * Instantiates the TN_MODEL_DEFINE part of the page answer base model, whose fields its header
 * declares.
 */
#include "model/TNPageResult.h"

TN_MODEL_DEFINE(TNPageResult)
