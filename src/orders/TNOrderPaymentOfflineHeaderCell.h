#pragma once
// Section title "线下支付" with its note "银行汇款将在1-3个工作日到账" (red, 100 from the left).
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class TNOrderPaymentOfflineHeaderCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kNoteLeft = 100;

    explicit TNOrderPaymentOfflineHeaderCell(QWidget *parent = nullptr);
    tk::Label *titleLabel() const { return m_titleLabel; }
    tk::Label *descLabel() const { return m_descLabel; }

private:
    tk::Label *m_titleLabel;
    tk::Label *m_descLabel;
};
