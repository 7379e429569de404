#include "member/TNMineContactCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNMineContactCell)

#include "moc_TNMineContactCell.cpp"
