#include "member/TNMineAboutCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNMineAboutCell)

#include "moc_TNMineAboutCell.cpp"
