/*
 * The contact editor's group row: a segmented control captioned "分组" with two segments, sender
 * then receiver, registered with the platform's class registry like the editor's other rows.
 */
#include "ordering/TNContactTypeCell.h"

#include "platform/ui/ClassRegistry.h"

TK_REGISTER_CLASS(TNContactTypeCell)

TNContactTypeCell::TNContactTypeCell(QWidget *parent)
    : TNSegmentedControlCell(parent)
{
    // A finger-high row, as the phone lays form rows out.
    contentView()->setMinimumHeight(44);
    titleLabel()->setText(QStringLiteral("分组"));
    tk::SegmentedControl *control = valueSegmentedControl();
    control->setObjectName(QStringLiteral("typeSegmentedControl"));
    control->insertSegment(QStringLiteral("发货人"), 0);
    control->insertSegment(QStringLiteral("收货人"), 1);
    // A fresh row starts on "发货人", the first segment inserted, until the editor selects the
    // contact's own group.
    control->setSelectedSegmentIndex(0);
}

#include "moc_TNContactTypeCell.cpp"
