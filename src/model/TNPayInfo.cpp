/*
 * Instantiates the TN_MODEL_DEFINE part of the payment record model, whose fields its header
 * declares.
 */
#include "model/TNPayInfo.h"

TN_MODEL_DEFINE(TNPayInfo)
