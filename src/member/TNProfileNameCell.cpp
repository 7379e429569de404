#include "member/TNProfileNameCell.h"

#include "app/TNAPICurrentUserManager.h"
#include "platform/ui/ClassRegistry.h"
#include "ui/TNUIColors.h"
#include "util/TNBottomLine.h"

TK_REGISTER_CLASS(TNProfileNameCell)

TNProfileNameCell::TNProfileNameCell(QWidget *parent)
    : TNProfileBaseCell(parent)
{
    titleLabel()->setText(QStringLiteral("姓名"));
    TNBottomLine::addBottomLine(contentView(), TNUIColors::lineGrey());
    if (const std::shared_ptr<TNMember> member = TNAPICurrentUserManager::instance()->currentUser())
        valueLabel()->setText(member->name());
}

#include "moc_TNProfileNameCell.cpp"
