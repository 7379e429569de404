#include "member/TNMineSettingCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNMineSettingCell)

#include "moc_TNMineSettingCell.cpp"
