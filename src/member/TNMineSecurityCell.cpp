#include "member/TNMineSecurityCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNMineSecurityCell)

#include "moc_TNMineSecurityCell.cpp"
