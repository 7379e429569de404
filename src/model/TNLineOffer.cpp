#include "model/TNLineOffer.h"

TN_MODEL_DEFINE(TNLineOffer)
