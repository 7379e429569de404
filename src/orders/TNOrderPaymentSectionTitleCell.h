#pragma once
// A section title row of the payment screen ("网银支付", "第三方平台支付"): 8 from the left and the top, its bottom
// on the row's bottom, 14 pt in 0x333333, no selection highlight.
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class TNOrderPaymentSectionTitleCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    tk::Label *titleLabel() const { return m_titleLabel; }

protected:
    TNOrderPaymentSectionTitleCell(const QString &title, QWidget *parent);

private:
    tk::Label *m_titleLabel;
};
