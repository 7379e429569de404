/*
 * A centred three-segment filter row that starts on "所有", index 0, and reports the selected index
 * to its weakly held delegate when the person changes it.
 */
#include "ordering/TNContactListTypeCell.h"

#include <QHBoxLayout>

#include "platform/ui/ClassRegistry.h"
#include "ui/TNUIColors.h"
#include "util/TNBottomLine.h"

TK_REGISTER_CLASS(TNContactListTypeCell)

TNContactListTypeCell::TNContactListTypeCell(QWidget *parent)
    : tk::TableViewCell(parent)
{
    m_typeSegmentedControl = new tk::SegmentedControl(
        {QStringLiteral("所有"), QStringLiteral("发货人"), QStringLiteral("收货人")}, contentView());
    m_typeSegmentedControl->setObjectName(QStringLiteral("typeSegmentedControl"));
    m_typeSegmentedControl->setSelectedSegmentIndex(0);
    // The delegate is read at change time, so one set after construction still hears changes.
    m_typeSegmentedControl->addTarget(this, [this] {
        if (TNContactListTypeCellDelegate *delegate = m_delegate.get())
            delegate->didValueChangeWithContactType(m_typeSegmentedControl->selectedSegmentIndex());
    });
    initView();
}

void TNContactListTypeCell::initView()
{
    setSelectionStyle(SelectionStyle::None);
    auto *layout = new QHBoxLayout(contentView());
    // 8 above and below; the stretches on both sides keep the control centred at its natural
    // width.
    layout->setContentsMargins(0, 8, 0, 8);
    layout->addStretch();
    layout->addWidget(m_typeSegmentedControl);
    layout->addStretch();
    // The hairline is added to the content view itself, outside the layout.
    m_bottomLine = TNBottomLine::addBottomLine(contentView(), TNUIColors::lineGrey());
}

void TNContactListTypeCell::setContactType(qint64 contactType)
{
    // Setting the index in code sends no value change.
    m_typeSegmentedControl->setSelectedSegmentIndex(int(contactType));
}

#include "moc_TNContactListTypeCell.cpp"
