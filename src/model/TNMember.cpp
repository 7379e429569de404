/*
 * Only the TN_MODEL_DEFINE expansion for TNMember; its behaviour comes from its property table.
 */
#include "model/TNMember.h"

TN_MODEL_DEFINE(TNMember)
