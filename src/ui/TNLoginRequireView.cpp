#include "ui/TNLoginRequireView.h"

#include "platform/ui/Anchor.h"
#include "ui/TNCornerClip.h"

namespace {
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 36;
constexpr int kLabelAboveCentre = 30;
constexpr int kGap = 20;
} // namespace

TNLoginRequireView::TNLoginRequireView(const QRect &frame, QWidget *parent) : tk::View(parent)
{
    setObjectName(QStringLiteral("loginRequireView"));
    if (frame.isValid())
        setGeometry(frame);
    tk::Label *label = titleLabel();
    tk::Button *button = loginButton();
    tk::Anchor::centerIn(label, this, {}, QPoint(0, -kLabelAboveCentre));
    // The button's top sits kGap below the label's bottom.
    const int labelHalf = label->sizeHint().height() / 2;
    tk::Anchor::centerIn(button, this, QSize(kButtonWidth, kButtonHeight),
                         QPoint(0, -kLabelAboveCentre + labelHalf + kGap + kButtonHeight / 2));
}

tk::Label *TNLoginRequireView::titleLabel()
{
    if (!m_titleLabel) {
        m_titleLabel = new tk::Label(QStringLiteral("您未登录"), this);
        m_titleLabel->setObjectName(QStringLiteral("loginRequireTitleLabel"));
    }
    return m_titleLabel;
}

tk::Button *TNLoginRequireView::loginButton()
{
    if (!m_loginButton) {
        m_loginButton = new tk::Button(tk::Button::Type::Custom, this);
        m_loginButton->setObjectName(QStringLiteral("loginButton"));
        m_loginButton->setTitle(QStringLiteral("登 录"));
        m_loginButton->setCornerRadius(5);
        TNCornerClip::apply(m_loginButton, 5);
        m_loginButton->setFixedSize(kButtonWidth, kButtonHeight);
        tk::Button *button = m_loginButton;
        m_loginButton->addTarget(this, [this, button] { didTouchUpLoginButton(button); });
    }
    return m_loginButton;
}

void TNLoginRequireView::didTouchUpLoginButton(tk::Button *)
{
    if (TNLoginRequireViewDelegate *delegate = m_delegate.get())
        delegate->didRequireLogin();
}

#include "moc_TNLoginRequireView.cpp"
