/*
 * Instantiates the TN_MODEL_DEFINE part of the order trace entry model, whose fields its header
 * declares.
 */
#include "model/TNOrderTraceVo.h"

TN_MODEL_DEFINE(TNOrderTraceVo)
