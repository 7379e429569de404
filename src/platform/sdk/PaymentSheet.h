#pragma once
// A vendor's payment sheet, shown inside the window over whatever is on screen: the vendor, the amount or the
// order, and three choices (pay, cancel, fail).
#include "platform/sdk/VendorScript.h"

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

namespace sdk {

class PaymentSheet : public QWidget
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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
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
