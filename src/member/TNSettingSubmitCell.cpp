#include "member/TNSettingSubmitCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNSettingSubmitCell)

TNSettingSubmitCell::TNSettingSubmitCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : TNSubmitButtonCell(style, reuseIdentifier, parent)
{
    setSubmitTitle(QStringLiteral("保存"));
}

#include "moc_TNSettingSubmitCell.cpp"
