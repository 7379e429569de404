/*
 * Builds and runs one vendor payment sheet. The constructor lays out a white card with a title,
 * the detail text and three buttons over a dimmed backdrop, closes any earlier sheet held in
 * g_current, and hands itself to PaymentPresenter::present. A button click or a key from
 * keyPressed reaches choose, which marks the sheet answered, closes it and then runs the stored
 * callback with the choice. Closing passes through closeEvent to PaymentPresenter::dismiss, and
 * WA_DeleteOnClose also destroys the sheet. While parented, an event filter on the window keeps
 * the sheet at the window's size.
 */
#include "platform/sdk/PaymentSheet.h"

#include "platform/sdk/PaymentFlow.h"
#include "platform/sdk/PaymentPresenter.h"

#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace sdk {

namespace {
// The latest sheet constructed; being a QPointer, it reads null once that sheet is deleted.
QPointer<PaymentSheet> g_current;

QString vendorColour(PaymentVendor vendor)
{
    switch (vendor) {
    case PaymentVendor::Alipay:
        return QStringLiteral("#1677FF");
    case PaymentVendor::WeChat:
        return QStringLiteral("#07C160");
    case PaymentVendor::UnionPay:
        // UnionPay, and any value outside the three, fall through to the red after the switch.
        break;
    }
    return QStringLiteral("#D7000F");
}
} // namespace

PaymentSheet::PaymentSheet(PaymentVendor vendor, const QString &detail, QWidget *window)
    : QWidget(window), m_vendor(vendor)
{
    setObjectName(QStringLiteral("paymentSheet"));
    setAttribute(Qt::WA_DeleteOnClose);
    if (window) {
        setGeometry(window->rect());
        // The filter sees the window's resizes, so eventFilter can keep the sheet covering it.
        window->installEventFilter(this);
    } else {
        resize(375, 667);
    }

    auto *card = new QWidget(this);
    card->setObjectName(QStringLiteral("paymentSheetCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#paymentSheetCard { background: white; border-top-left-radius: 10px;"
                                       " border-top-right-radius: 10px; }"));

    auto *title = new QLabel(PaymentFlow::vendorTitle(vendor), card);
    title->setObjectName(QStringLiteral("paymentSheetTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("background: transparent; color: %1; font-size: 20px; font-weight: bold;").arg(vendorColour(vendor)));

    m_detail = new QLabel(detail, card);
    m_detail->setObjectName(QStringLiteral("paymentSheetDetail"));
    m_detail->setAlignment(Qt::AlignCenter);
    m_detail->setWordWrap(true);
    m_detail->setStyleSheet(QStringLiteral("background: transparent; color: #333333; font-size: 15px;"));

    const QString colour = vendorColour(vendor);
    auto *pay = makeButton(QStringLiteral("确认支付"), QStringLiteral("paymentSheetPay"),
                           QStringLiteral("background: %1; color: white;").arg(colour));
    auto *cancel = makeButton(QStringLiteral("取消支付"), QStringLiteral("paymentSheetCancel"),
                              QStringLiteral("background: #F0F2F5; color: #333333;"));
    auto *fail = makeButton(QStringLiteral("支付失败"), QStringLiteral("paymentSheetFail"),
                            QStringLiteral("background: #F0F2F5; color: #D7000F;"));
    m_buttons = {{pay, PaymentChoice::Pay}, {cancel, PaymentChoice::Cancel}, {fail, PaymentChoice::Fail}};
    // All three buttons go through choose, so only the first click counts.
    for (const auto &[button, choice] : m_buttons)
        connect(button, &QPushButton::clicked, this, [this, choice] { choose(choice); });

    auto *cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(20, 18, 20, 24);
    cardLayout->setSpacing(12);
    cardLayout->addWidget(title);
    cardLayout->addWidget(m_detail);
    cardLayout->addSpacing(6);
    cardLayout->addWidget(pay);
    cardLayout->addWidget(cancel);
    cardLayout->addWidget(fail);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addStretch(1);
    outer->addWidget(card);

    // Closing the earlier sheet removes it from its window's layers and deletes it; the new one
    // then becomes current.
    if (g_current && g_current != this)
        g_current->close(); // the vendor's app shows one payment at a time
    g_current = this;
    // Presenting comes last, once the card and buttons exist, because the sheet may go on screen
    // at once.
    PaymentPresenter::present(this);
}

PaymentSheet *PaymentSheet::current()
{
    return g_current.data();
}

QString PaymentSheet::detailText() const
{
    return m_detail->text();
}

void PaymentSheet::setDetailText(const QString &detail)
{
    m_detail->setText(detail);
}

QPushButton *PaymentSheet::makeButton(const QString &title, const QString &name, const QString &style)
{
    // Made without a parent; adding it to the card's layout below reparents it into the card.
    auto *button = new QPushButton(title);
    button->setObjectName(name);
    button->setFixedHeight(44);
    // The focus comes by a press, as on a desktop dialog, and shows: Space and Return then press that button.
    button->setFocusPolicy(Qt::ClickFocus);
    button->setStyleSheet(QStringLiteral("QPushButton { %1 border: 2px solid transparent; border-radius: 5px;"
                                         " font-size: 16px; } QPushButton:focus { border-color: #1F2D3D; }")
                              .arg(style));
    return button;
}

void PaymentSheet::choose(PaymentChoice choice)
{
    if (m_chosen)
        return;
    m_chosen = true;
    // The callback is moved out before close, so it runs at most once; m_chosen also makes every
    // later click, key or cancel do nothing.
    auto fn = std::move(m_onChoice);
    close();
    if (fn)
        fn(choice);
}

std::optional<PaymentChoice> PaymentSheet::focusedChoice() const
{
    // With a parent, window() is the host window, whose focus widget may be one of these buttons.
    const QWidget *focus = window()->focusWidget();
    for (const auto &[button, choice] : m_buttons)
        if (button == focus && button->isVisible() && button->isEnabled())
            return choice;
    return std::nullopt;
}

bool PaymentSheet::keyPressed(const QKeyEvent &event)
{
    // Any modifier other than the keypad's declines the key, so keypad Enter counts but
    // Shift+Space or Ctrl+Return pass on.
    if (event.modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (event.key()) {
    case Qt::Key_Escape:
        choose(PaymentChoice::Cancel);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Never 确认支付 while another button holds the focus.
        choose(focusedChoice().value_or(PaymentChoice::Pay));
        return true;
    default:
        return false;
    }
}

void PaymentSheet::closeEvent(QCloseEvent *event)
{
    // Off the window's layers before it hides, so the focus goes back to where it was.
    PaymentPresenter::dismiss(this);
    QWidget::closeEvent(event);
}

bool PaymentSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // Never consumes the event; the window handles its resize as usual.
    return QWidget::eventFilter(watched, event);
}

void PaymentSheet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Alpha 110 of 255 over the whole sheet; the white card then paints over its own part.
    painter.fillRect(rect(), QColor(0, 0, 0, 110)); // dims the screen underneath
}

} // namespace sdk

#include "moc_PaymentSheet.cpp"
