/*
 * Registers the settings' submit row, titled "保存".
 */
#include "member/TNSettingSubmitCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNSettingSubmitCell)

TNSettingSubmitCell::TNSettingSubmitCell(QWidget *parent)
    : TNSubmitButtonCell(parent)
{
    setSubmitTitle(QStringLiteral("保存"));
}

#include "moc_TNSettingSubmitCell.cpp"
