#include "member/TNAdviseSubmitCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNAdviseSubmitCell)

TNAdviseSubmitCell::TNAdviseSubmitCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : TNSubmitButtonCell(style, reuseIdentifier, parent)
{
    setSubmitTitle(QStringLiteral("提交"));
}

#include "moc_TNAdviseSubmitCell.cpp"
