/*
 * Builds the login placeholder, a title label above a 100 × 36 rounded button, both positioned
 * against the view's centre. A tap on the button reaches didTouchUpLoginButton, which tells the
 * weakly held delegate.
 */
#include "ui/TNLoginRequireView.h"

#include "platform/ui/Anchor.h"
#include "ui/TNCornerClip.h"

namespace {
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 36;
constexpr int kLabelAboveCentre = 30;
constexpr int kGap = 20;
} // namespace

TNLoginRequireView::TNLoginRequireView(const QRect &frame, QWidget *parent)
    : tk::View(parent),
      m_titleLabel(new tk::Label(QStringLiteral("您未登录"), this)),
      m_loginButton(new tk::Button(tk::Button::Type::Custom, this))
{
    setObjectName(QStringLiteral("loginRequireView"));
    // The default empty frame is invalid, so the geometry is left to the parent's layout.
    if (frame.isValid())
        setGeometry(frame);
    m_titleLabel->setObjectName(QStringLiteral("loginRequireTitleLabel"));
    m_loginButton->setObjectName(QStringLiteral("loginButton"));
    m_loginButton->setTitle(QStringLiteral("登 录"));
    m_loginButton->setCornerRadius(5);
    TNCornerClip::apply(m_loginButton, 5);
    m_loginButton->setFixedSize(kButtonWidth, kButtonHeight);
    m_loginButton->addTarget(this, [this] { didTouchUpLoginButton(m_loginButton); });

    // The label's centre sits 30 points above the view's centre.
    tk::Anchor::centerIn(m_titleLabel, this, {}, QPoint(0, -kLabelAboveCentre));
    // The button's top sits kGap below the label's bottom.
    const int labelHalf = m_titleLabel->sizeHint().height() / 2;
    // For a label 20 high, labelHalf is 10 and the offset is −30 + 10 + 20 + 18 = 18. The button's
    // top then lands at the centre, 20 below the label's bottom at −20.
    tk::Anchor::centerIn(m_loginButton, this, QSize(kButtonWidth, kButtonHeight),
                         QPoint(0, -kLabelAboveCentre + labelHalf + kGap + kButtonHeight / 2));
}

void TNLoginRequireView::didTouchUpLoginButton(tk::Button *)
{
    // If the delegate has already gone, a tap does nothing.
    if (TNLoginRequireViewDelegate *delegate = m_delegate.get())
        delegate->didRequireLogin();
}

#include "moc_TNLoginRequireView.cpp"
