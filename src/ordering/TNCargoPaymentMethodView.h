#pragma once
// The payment method of an order: "支付方式" with "现付" / "月结". The selected index is the order's pay_type and
// its title the pay_type_name.
#include <QPointer>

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

    tk::Label *titleLabel();
    tk::SegmentedControl *methodSegmentedControl();
    // Hidden and without action: kept for the look of the row.
    tk::Button *helpButton();

    qint64 methodSelected() const;
    // An index outside the segments selects segment 0.
    void setMethodSelected(qint64 index);
    QString methodNameSelected() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutParts();

    QPointer<tk::Label> m_titleLabel;
    QPointer<tk::SegmentedControl> m_methodSegmentedControl;
    QPointer<tk::Button> m_helpButton;
};
