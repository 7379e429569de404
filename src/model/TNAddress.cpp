/*
 * Defines the schema, importers and exporter that TNAddress's property table declares.
 */
#include "model/TNAddress.h"

TN_MODEL_DEFINE(TNAddress)
