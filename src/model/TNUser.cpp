/*
 * Instantiates the TN_MODEL_DEFINE part of the user model, whose fields its header declares.
 */
#include "model/TNUser.h"

TN_MODEL_DEFINE(TNUser)
