#pragma once
// The cargo step's title row while the order holds cargo items: the blue title "货物信息" and a small button
// that opens the cargo list.
#include <QPointer>
#include <memory>

#include "ordering/TNCargoInfoTitleCellDelegate.h"
#include "ordering/TNItemEmptyView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/WeakRef.h"

class TNCargoInfoTitleCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kButtonSize = 30;

    explicit TNCargoInfoTitleCell(QWidget *parent = nullptr);

    TNCargoInfoTitleCellDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(TNCargoInfoTitleCellDelegate *delegate) { m_delegate = delegate; }

    tk::Label *titleLabel() const { return m_titleLabel; }
    tk::Button *selectButton() const { return m_selectButton; }
    // Made by setEmptyViewHidden(); never placed in the row, so the row looks the same either way (its empty
    // form is the separate empty title row).
    TNItemEmptyView *emptyView() const { return m_emptyView; }
    void setEmptyViewHidden(bool hidden);

private:
    void initView();
    void didTouchUpSelectButton(tk::Button *button);
    void didTouchUpAddButton(tk::Button *button);

    tk::WeakRef<TNCargoInfoTitleCellDelegate> m_delegate;
    tk::Label *m_titleLabel = nullptr;
    tk::Button *m_selectButton = nullptr;
    // Not a child of the row: owned here.
    std::unique_ptr<TNItemEmptyView> m_emptyViewOwner;
    QPointer<TNItemEmptyView> m_emptyView;
};
