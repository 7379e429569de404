/*
 * Instantiates the TN_MODEL_DEFINE part of the task option model, whose fields its header
 * declares.
 */
#include "model/TNTaskCompleteOption.h"

TN_MODEL_DEFINE(TNTaskCompleteOption)
