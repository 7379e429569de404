#pragma once
// A vendor's payment sheet, shown inside the window over whatever is on screen: the vendor, the amount or the
// order, and three choices (pay, cancel, fail). In the toolkit's window it holds the keyboard while it is up, as
// an alert does, and its keys are a desktop dialog's: Esc cancels the payment; Space and Return (or Enter) press
// the button that holds the focus (a press on it, even one dragged off before the release, leaves it there), and
// with none focused they confirm (确认支付, the default choice); no key reaches the screen beneath.
#include "platform/sdk/VendorScript.h"
#include "platform/ui/ModalLayer.h"

#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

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
    // The sheet of the payment under way, if any: on screen, or waiting for the alerts over the window to be
    // answered (see PaymentPresenter::present).
    static PaymentSheet *current();
    // Answers the sheet as its 取消支付 would (once; nothing after a choice).
    void cancel() { choose(PaymentChoice::Cancel); }
    // Esc is 取消支付; Space, Return and Enter the focused button's choice, else 确认支付.
    bool keyPressed(const QKeyEvent &event) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void choose(PaymentChoice choice);
    // The choice of the sheet's button that holds the window's focus, if one does.
    std::optional<PaymentChoice> focusedChoice() const;
    QPushButton *makeButton(const QString &title, const QString &name, const QString &style);

    PaymentVendor m_vendor;
    QLabel *m_detail = nullptr;
    QList<std::pair<QPushButton *, PaymentChoice>> m_buttons;
    std::function<void(PaymentChoice)> m_onChoice;
    bool m_chosen = false;
};

} // namespace sdk
