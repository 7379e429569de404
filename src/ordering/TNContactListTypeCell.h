#pragma once
// The contacts book's filter row: "所有", "发货人", "收货人" centred, a hairline at the bottom.
#include "platform/ui/LineView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/WeakRef.h"
#include "platform/foundation/WeakTarget.h"

class TNContactListTypeCellDelegate : public virtual fd::WeakTarget
{
public:
    virtual ~TNContactListTypeCellDelegate() = default;
    // The person chose another filter: 0 all, 1 senders, 2 receivers.
    virtual void didValueChangeWithContactType(qint64 contactType) = 0;
};

class TNContactListTypeCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    explicit TNContactListTypeCell(QWidget *parent = nullptr);

    tk::SegmentedControl *typeSegmentedControl() const { return m_typeSegmentedControl; }
    tk::LineView *bottomLine() const { return m_bottomLine; }

    // Selects that segment without telling the delegate.
    void setContactType(qint64 contactType);

    TNContactListTypeCellDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(TNContactListTypeCellDelegate *delegate) { m_delegate = delegate; }

private:
    void initView();

    tk::SegmentedControl *m_typeSegmentedControl = nullptr;
    tk::LineView *m_bottomLine = nullptr;
    tk::WeakRef<TNContactListTypeCellDelegate> m_delegate;
};
