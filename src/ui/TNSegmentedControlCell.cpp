/*
 * Builds the form row's segmented control, with no segments, inside the content view and lays it
 * out through the shared title-and-control helper.
 */
#include "ui/TNSegmentedControlCell.h"

#include "platform/ui/ClassRegistry.h"

// Registered so table views and openers can make the row from its class name.
TK_REGISTER_CLASS(TNSegmentedControlCell)

TNSegmentedControlCell::TNSegmentedControlCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : TNTitleControlCell(style, reuseIdentifier, parent),
      m_valueSegmentedControl(new tk::SegmentedControl(QStringList(), contentView()))
{
    m_valueSegmentedControl->setObjectName(QStringLiteral("valueSegmentedControl"));
    // As in the text-field row: the title spans the row with no right edge.
    setUpRow(m_valueSegmentedControl, {.titleLeft = kTitleLeft,
                                       .controlLeft = kControlLeft,
                                       .controlRight = kControlRight,
                                       .titleRunsUnder = true});
}

#include "moc_TNSegmentedControlCell.cpp"
