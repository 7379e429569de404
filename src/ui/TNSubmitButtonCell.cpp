#include "ui/TNSubmitButtonCell.h"

#include "platform/ui/Anchor.h"
#include "platform/ui/ClassRegistry.h"
#include "ui/TNCornerClip.h"

#include <QVBoxLayout>

TK_REGISTER_CLASS(TNSubmitButtonCell)

TNSubmitButtonCell::TNSubmitButtonCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : tk::TableViewCell(style, reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(Qt::transparent);
    contentView()->setBackgroundColor(Qt::transparent);
    auto *layout = new QVBoxLayout(contentView());
    layout->setContentsMargins(kSide, kTop, kSide, kBottom);
    layout->setSpacing(0);
    layout->addWidget(submitButton());
    // Over the button's centre, whatever its size.
    tk::Anchor::centerIn(indicatorView(), submitButton());
    indicatorView()->raise();
}

tk::ActivityIndicatorView *TNSubmitButtonCell::indicatorView()
{
    if (!m_indicatorView) {
        m_indicatorView = new tk::ActivityIndicatorView(tk::ActivityIndicatorView::Style::White, contentView());
        m_indicatorView->setObjectName(QStringLiteral("indicatorView"));
        m_indicatorView->setHidesWhenStopped(true);
        m_indicatorView->hide();
    }
    return m_indicatorView;
}

tk::Button *TNSubmitButtonCell::submitButton()
{
    if (!m_submitButton) {
        m_submitButton = new tk::Button(tk::Button::Type::Custom, contentView());
        m_submitButton->setObjectName(QStringLiteral("submitButton"));
        m_submitButton->setTitle(submitTitle());
        m_submitButton->setTitleColor(Qt::white);
        m_submitButton->setBackgroundImage(tk::Image::named(QStringLiteral("btn_yellow.png")));
        m_submitButton->setCornerRadius(kCornerRadius);
        TNCornerClip::apply(m_submitButton, kCornerRadius);
        m_submitButton->setFixedHeight(kButtonHeight);
        m_submitButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        tk::Button *button = m_submitButton;
        m_submitButton->addTarget(this, [this, button] { didTouchUpLoginButton(button); });
    }
    return m_submitButton;
}

QString TNSubmitButtonCell::submitTitle()
{
    if (m_submitTitle.isNull())
        m_submitTitle = QStringLiteral("登录");
    return m_submitTitle;
}

void TNSubmitButtonCell::setSubmitTitle(const QString &submitTitle)
{
    m_submitTitle = submitTitle;
    submitButton()->setTitle(m_submitTitle);
}

void TNSubmitButtonCell::setLoading(bool loading)
{
    if (loading) {
        indicatorView()->startAnimating();
        indicatorView()->raise();
        submitButton()->setTitle(QString());
    } else {
        indicatorView()->stopAnimating();
        submitButton()->setTitle(submitTitle());
    }
}

void TNSubmitButtonCell::didTouchUpLoginButton(tk::Button *button)
{
    if (TNSubmitButtonCellDelegate *delegate = m_delegate.get())
        delegate->didTouchUpSubmitButton(button);
}

#include "moc_TNSubmitButtonCell.cpp"
