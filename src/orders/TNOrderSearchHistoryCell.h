#pragma once
// One keyword of the waybill search's history: grey 14 pt text 16 from the left, a hairline at the bottom.
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class TNOrderSearchHistoryCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    explicit TNOrderSearchHistoryCell(QWidget *parent = nullptr);
    tk::Label *titleLabel() const { return m_titleLabel; }

private:
    tk::Label *m_titleLabel;
};
