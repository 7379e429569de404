#pragma once
// The cargo step's title row while the order holds no cargo item: a large white area reading "请添加货物信息"
// whose add button opens the cargo list.
#include "ordering/TNCargoInfoTitleCellDelegate.h"
#include "ordering/TNItemEmptyView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/WeakRef.h"

class TNCargoInfoTitleEmptyCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kViewHeight = 160;

    explicit TNCargoInfoTitleEmptyCell(QWidget *parent = nullptr);

    TNCargoInfoTitleCellDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(TNCargoInfoTitleCellDelegate *delegate) { m_delegate = delegate; }

    TNItemEmptyView *emptyView() const { return m_emptyView; }

private:
    void initView();
    void didTouchUpAddButton(tk::Button *button);

    tk::WeakRef<TNCargoInfoTitleCellDelegate> m_delegate;
    TNItemEmptyView *m_emptyView = nullptr;
};
