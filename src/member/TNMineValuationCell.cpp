#include "member/TNMineValuationCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNMineValuationCell)

#include "moc_TNMineValuationCell.cpp"
