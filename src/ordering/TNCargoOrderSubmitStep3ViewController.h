#pragma once
// Step 3 of the order flow ("货运保险") and the submission. The shipper buys insurance or not, states the cargo
// value and leaves a remark; "下一步" writes the remark and, with insurance, the value and the premium
// (value × configured rate, single precision, unrounded) into the order and sends the whole order to
// "order/save.do". A value below 1 with insurance is refused ("请输入货物价值") and nothing is sent; declining
// clears both the premium and the value. An answer refused by the envelope rule, or any other failure, shows
// "提交失败" and leaves the step and the order as they are; success replaces the stack by its root and the
// success screen.
#include <QPointer>
#include <memory>

#include "ordering/TNCargoInsureSelectDelegate.h"
#include "ordering/TNCargoOrderSubmitBaseViewController.h"
#include "ordering/TNOrderSaveAPIManager.h"

class TNCargoOrderSubmitStep3ViewController : public TNCargoOrderSubmitBaseViewController,
                                              public TNCargoInsureSelectDelegate
{
    Q_OBJECT
public:
    explicit TNCargoOrderSubmitStep3ViewController(QObject *parent = nullptr);

    quint64 curStep() const override { return 3; }

    bool noInsure() const { return m_noInsure; }
    // Made on first access; the step gives its parameters and takes its outcome.
    std::shared_ptr<TNOrderSaveAPIManager> orderSaveAPIManager();

    // The order number of an answer: "data" as text, or a number written as text; empty for anything else.
    static QString orderNoOf(const QVariant &answer);
    // The same read straight from the parsed answer.
    static QString orderNoOf(const TNJsonValue &answer);

    void didCargoInsureSelected(bool insure) override;
    // The submission; never goes on to a further step.
    void didTouchUpNextButton(tk::Button *button) override;

protected:
    QStringList makeCellIdArray() const override;
    void configureCell(tk::TableViewCell *cell, const QString &cellId, const tk::IndexPath &indexPath) override;

private:
    // "data" of an answer as an order number (see orderNoOf).
    static QString orderNoOfData(const QVariant &data);
    void orderSaveSucceeded(RTAPIBaseManager *manager);

    bool m_noInsure = false;
    std::shared_ptr<TNOrderSaveAPIManager> m_orderSaveAPIManager;
    // The remark row already filled from the order: asked for again, it keeps what was typed.
    QPointer<tk::TableViewCell> m_filledRemark;
};
