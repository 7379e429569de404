/*
 * Only registers the cell class; the cell forwards everything to its hosted view.
 */
#include "ordering/TNCargoInsureInfoCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNCargoInsureInfoCell)

#include "moc_TNCargoInsureInfoCell.cpp"
