#include "member/TNPasswordEditSubmitCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNPasswordEditSubmitCell)

TNPasswordEditSubmitCell::TNPasswordEditSubmitCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : TNSubmitButtonCell(style, reuseIdentifier, parent)
{
    setSubmitTitle(QStringLiteral("保存"));
}

#include "moc_TNPasswordEditSubmitCell.cpp"
