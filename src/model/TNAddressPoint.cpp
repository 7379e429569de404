/*
 * Defines the schema, importers and exporter declared for the coordinate model.
 */
#include "model/TNAddressPoint.h"

TN_MODEL_DEFINE(TNAddressPoint)
