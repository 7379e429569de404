#pragma once
// The payment method of an order: "支付方式" with "现付" / "月结". The selected index is the order's pay_type and
// its title the pay_type_name.
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/View.h"

class TNCargoPaymentMethodView : public tk::View
{
    Q_OBJECT
public:
    static constexpr int kHeight = 60;

    explicit TNCargoPaymentMethodView(QWidget *parent = nullptr);

    tk::Label *titleLabel() const { return m_titleLabel; }
    tk::SegmentedControl *methodSegmentedControl() const { return m_methodSegmentedControl; }
    // Hidden and without action: kept for the look of the row.
    tk::Button *helpButton() const { return m_helpButton; }

    qint64 methodSelected() const;
    // An index outside the segments selects segment 0.
    void setMethodSelected(qint64 index);
    QString methodNameSelected() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutParts();

    tk::Label *m_titleLabel = nullptr;
    tk::SegmentedControl *m_methodSegmentedControl = nullptr;
    tk::Button *m_helpButton = nullptr;
};
