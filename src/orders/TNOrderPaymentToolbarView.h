#pragma once
// The payment screen's toolbar content: "实付金额: " with the amount on the left half, "立即支付" on the right half
// (disabled until a channel is chosen; the screen sets its action and state).
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class TNOrderPaymentToolbarView : public tk::View
{
    Q_OBJECT
public:
    explicit TNOrderPaymentToolbarView(const QRect &frame = {}, QWidget *parent = nullptr);

    // "实付金额: %.2f".
    void setPayTotal(double payTotal);

    tk::Label *amountLabel() const { return m_amountLabel; }
    tk::Button *submitButton() const { return m_submitButton; }

private:
    tk::Label *m_amountLabel;
    tk::Button *m_submitButton;
};
