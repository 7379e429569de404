/*
 * Builds a transparent row around one rounded, full-width button with a spinner centred over it.
 * The title is kept in m_submitTitle and put back from it when loading ends. A tap goes to a
 * weakly held delegate.
 */
#include "ui/TNSubmitButtonCell.h"

#include "platform/ui/Anchor.h"
#include "platform/ui/ClassRegistry.h"
#include "ui/TNCornerClip.h"

#include <QVBoxLayout>

TK_REGISTER_CLASS(TNSubmitButtonCell)

TNSubmitButtonCell::TNSubmitButtonCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : tk::TableViewCell(style, reuseIdentifier, parent),
      m_submitButton(new tk::Button(tk::Button::Type::Custom, contentView())),
      m_indicatorView(new tk::ActivityIndicatorView(tk::ActivityIndicatorView::Style::White, contentView()))
{
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(Qt::transparent);
    contentView()->setBackgroundColor(Qt::transparent);

    m_submitButton->setObjectName(QStringLiteral("submitButton"));
    // Reading the title here already stores "登录", so the title is set from construction on.
    m_submitButton->setTitle(submitTitle());
    m_submitButton->setTitleColor(Qt::white);
    m_submitButton->setBackgroundImage(tk::Image::named(QStringLiteral("btn_yellow.png")));
    m_submitButton->setCornerRadius(kCornerRadius);
    // The same 5-point radius goes both to the button and to the corner clip.
    TNCornerClip::apply(m_submitButton, kCornerRadius);
    m_submitButton->setFixedHeight(kButtonHeight);
    m_submitButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_submitButton->addTarget(this, [this] { didTouchUpLoginButton(m_submitButton); });
    m_indicatorView->setObjectName(QStringLiteral("indicatorView"));
    m_indicatorView->setHidesWhenStopped(true);
    // Hidden until loading starts; because it hides when stopped, it hides again once loading
    // ends.
    m_indicatorView->hide();

    auto *layout = new QVBoxLayout(contentView());
    layout->setContentsMargins(kSide, kTop, kSide, kBottom);
    layout->setSpacing(0);
    layout->addWidget(m_submitButton);
    // Over the button's centre, whatever its size.
    tk::Anchor::centerIn(m_indicatorView, m_submitButton);
    // Raised so the spinner draws above the button, which the layout added first.
    m_indicatorView->raise();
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
    m_submitButton->setTitle(m_submitTitle);
}

void TNSubmitButtonCell::setLoading(bool loading)
{
    if (loading) {
        m_indicatorView->startAnimating();
        m_indicatorView->raise();
        // The title is cleared so the spinner is not drawn over text.
        m_submitButton->setTitle(QString());
    } else {
        m_indicatorView->stopAnimating();
        m_submitButton->setTitle(submitTitle());
    }
}

void TNSubmitButtonCell::didTouchUpLoginButton(tk::Button *button)
{
    // Nothing happens when no delegate is set or it is gone.
    if (TNSubmitButtonCellDelegate *delegate = m_delegate.get())
        delegate->didTouchUpSubmitButton(button);
}

#include "moc_TNSubmitButtonCell.cpp"
