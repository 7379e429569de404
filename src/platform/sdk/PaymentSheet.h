#pragma once
// A vendor's payment sheet, shown inside the window over whatever is on screen: the vendor, the amount or the
// order, and three choices (pay, cancel, fail). In the toolkit's window it holds the keyboard while it is up, as
// an alert does: Esc cancels the payment, Return, Enter and Space confirm it (the sheet's one default choice), and
// no key reaches the screen beneath.
#include "platform/sdk/VendorScript.h"
#include "platform/ui/ModalLayer.h"

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

namespace sdk {

class PaymentSheet : public QWidget, public tk::ModalLayer
{
    Q_OBJECT
public:
    // Covers `window` (follows its size); a null window makes the sheet a window of its own.
    PaymentSheet(PaymentVendor vendor, const QString &detail, QWidget *window);

    PaymentVendor vendor() const { return m_vendor; }
    QString detailText() const;
    void setDetailText(const QString &detail);
    // Runs once, with the person's choice; the sheet closes itself first.
    void setOnChoice(std::function<void(PaymentChoice)> fn) { m_onChoice = std::move(fn); }
    // The sheet currently on screen, if any.
    static PaymentSheet *current();
    // The keys an alert takes: Esc is 取消支付, Return, Enter and Space 确认支付.
    bool keyPressed(int key) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void choose(PaymentChoice choice);
    QPushButton *makeButton(const QString &title, const QString &name, const QString &style);

    PaymentVendor m_vendor;
    QLabel *m_detail = nullptr;
    std::function<void(PaymentChoice)> m_onChoice;
    bool m_chosen = false;
};

} // namespace sdk
