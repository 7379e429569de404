#include "member/TNMineProfileCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNMineProfileCell)

#include "moc_TNMineProfileCell.cpp"
