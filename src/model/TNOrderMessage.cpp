/*
 * Instantiates the TN_MODEL_DEFINE part of the order message model, whose fields its header
 * declares.
 */
#include "model/TNOrderMessage.h"

TN_MODEL_DEFINE(TNOrderMessage)
