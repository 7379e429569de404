#pragma once
// The insurance choice row of the last order step: its view's choice is passed on to the row's delegate (the
// step, set each time it hands the row out).
#include "ordering/TNCargoInsureSelectView.h"
#include "platform/ui/TableViewCell.h"

class TNCargoInsureSelectCell : public tk::TableViewCell, public TNCargoInsureSelectDelegate
{
    Q_OBJECT
public:
    explicit TNCargoInsureSelectCell(QWidget *parent = nullptr);

    TNCargoInsureSelectDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(TNCargoInsureSelectDelegate *delegate) { m_delegate = delegate; }

    TNCargoInsureSelectView *insureSelectView() const { return m_insureSelectView; }

    void didCargoInsureSelected(bool insure) override;

private:
    tk::WeakRef<TNCargoInsureSelectDelegate> m_delegate;
    TNCargoInsureSelectView *m_insureSelectView = nullptr;
};
