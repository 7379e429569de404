#pragma once
// Section title "网银支付" of the payment screen.
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class TNOrderPaymentBankHeaderCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    explicit TNOrderPaymentBankHeaderCell(QWidget *parent = nullptr);
    tk::Label *titleLabel() const { return m_titleLabel; }

    // A section title: 8 from the left and the top, its bottom on the row's bottom, 14 pt in 0x333333 (shared
    // by the three title rows of the payment screen).
    static tk::Label *addSectionTitle(tk::TableViewCell *cell, const QString &title);

private:
    tk::Label *m_titleLabel;
};
