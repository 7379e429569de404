/*
 * Instantiates the TN_MODEL_DEFINE part of the paging parameter model, whose fields its header
 * declares.
 */
#include "model/TNPageParam.h"

TN_MODEL_DEFINE(TNPageParam)
