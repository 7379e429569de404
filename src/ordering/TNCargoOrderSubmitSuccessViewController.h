#pragma once
// The end of the order flow, above the tab's root: "查看运单" replaces this screen by the order detail with the
// order number (TNOrderDetailScreen; nothing but a log line while that screen is not built in), "返回首页"
// pops to the root and shows the home tab, and the hotline button asks before dialling the current hotline.
// It sends no request.
#include <QPointer>

#include "ordering/TNCargoOrderSubmitSuccessView.h"
#include "util/TNViewController.h"

class TNCargoOrderSubmitSuccessViewController : public TNViewController
{
    Q_OBJECT
public:
    explicit TNCargoOrderSubmitSuccessViewController(QObject *parent = nullptr);

    QString orderNo() const { return m_orderNo; }
    void setOrderNo(const QString &orderNo) { m_orderNo = orderNo; }

    TNCargoOrderSubmitSuccessView *successView() const { return m_successView; }

    // Acts on the button's tag: 1 the order, 2 home, 3 the hotline; nothing for others.
    void didTouchUpButton(tk::Button *button);

protected:
    void viewDidLoad() override;

private:
    void configView();
    void openOrder();
    void backHome();

    QString m_orderNo;
    QPointer<TNCargoOrderSubmitSuccessView> m_successView;
};
