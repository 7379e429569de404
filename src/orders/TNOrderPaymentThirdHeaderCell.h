#pragma once
// Section title "第三方平台支付" of the payment screen.
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class TNOrderPaymentThirdHeaderCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    explicit TNOrderPaymentThirdHeaderCell(QWidget *parent = nullptr);
    tk::Label *titleLabel() const { return m_titleLabel; }

private:
    tk::Label *m_titleLabel;
};
