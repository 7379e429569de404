/*
 * Builds the toolbar's two halves once. setPayTotal only rewrites the amount text. The button
 * starts disabled, and the screen wires its action and enables it.
 */
#include "orders/TNOrderPaymentToolbarView.h"

#include <QHBoxLayout>

#include "util/TNStringUtils.h"
#include "ui/TNRowLabel.h"

TNOrderPaymentToolbarView::TNOrderPaymentToolbarView(const QRect &frame, QWidget *parent) : tk::View(parent)
{
    setObjectName(QStringLiteral("paymentToolbarView"));
    // The default empty rect is invalid, so in that case the geometry is left to whatever hosts
    // the view.
    if (frame.isValid())
        setGeometry(frame);
    m_amountLabel = TNRowLabel::make(this, QStringLiteral("amountLabel"), Qt::white);
    m_amountLabel->setTextAlignment(Qt::AlignCenter);
    m_submitButton = new tk::Button(tk::Button::Type::Custom, this);
    m_submitButton->setObjectName(QStringLiteral("submitButton"));
    m_submitButton->setBackgroundImage(tk::Image::named(QStringLiteral("btn_yellow.png")));
    m_submitButton->setTitle(QStringLiteral("立即支付"));
    m_submitButton->setEnabled(false);
    // An Ignored horizontal policy on both halves means their widths come only from the equal
    // stretch factors, whatever the text length. Expanding fills the height.
    m_submitButton->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    m_amountLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);

    // Two equal halves.
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_amountLabel, 1);
    row->addWidget(m_submitButton, 1);
}

void TNOrderPaymentToolbarView::setPayTotal(double payTotal)
{
    m_amountLabel->setText(QStringLiteral("实付金额: ") + TNStringUtils::fixed2(payTotal));
}

#include "moc_TNOrderPaymentToolbarView.cpp"
