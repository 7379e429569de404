#include "member/TNMineHelpCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNMineHelpCell)

#include "moc_TNMineHelpCell.cpp"
