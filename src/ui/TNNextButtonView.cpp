/*
 * Builds a page-coloured bar holding one expanding custom button with a yellow background picture
 * and 5-pixel rounded corners, inset 8 pixels at the sides and 6 at top and bottom. The button's
 * target calls buttonTouchUp(), which hands the button to the delegate only while the weak
 * reference still holds one. make() gives a bar renamed "toolbarView" with an optional title and
 * delegate, and the setters keep the title or picture and push it onto the button.
 */
#include "ui/TNNextButtonView.h"

#include "ui/TNCornerClip.h"
#include "ui/TNUIColors.h"

#include <QHBoxLayout>

TNNextButtonView::TNNextButtonView(const QRect &frame, QWidget *parent)
    : tk::View(parent), m_nextButton(new tk::Button(tk::Button::Type::Custom, this))
{
    setObjectName(QStringLiteral("nextButtonView"));
    // The default, invalid frame leaves the geometry to the layout or parent.
    if (frame.isValid())
        setGeometry(frame);
    setBackgroundColor(TNUIColors::pageBackground());

    m_nextButton->setObjectName(QStringLiteral("nextButton"));
    m_nextButton->setTag(1);
    m_nextButton->setTitle(QStringLiteral("下一步"));
    m_nextButton->setTitleColor(Qt::white);
    m_nextButton->setBackgroundImage(tk::Image::named(QStringLiteral("btn_yellow.png")));
    m_nextButton->setCornerRadius(5);
    // The radius and the clip both use 5, so changing one means changing the other.
    TNCornerClip::apply(m_nextButton, 5);
    m_nextButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_nextButton->addTarget(this, [this] { buttonTouchUp(m_nextButton); });

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(0);
    layout->addWidget(m_nextButton);
}

TNNextButtonView *TNNextButtonView::make(TNNextButtonViewDelegate *delegate, const QString &title)
{
    auto *view = new TNNextButtonView;
    view->setObjectName(QStringLiteral("toolbarView"));
    // An empty title keeps the constructor's "下一步".
    if (!title.isEmpty())
        view->setButtonTitle(title);
    view->setDelegate(delegate);
    return view;
}

void TNNextButtonView::setButtonTitle(const QString &title)
{
    m_buttonTitle = title;
    m_nextButton->setTitle(m_buttonTitle);
}

void TNNextButtonView::setButtonBackgroundImage(const tk::Image &image)
{
    m_buttonBackgroundImage = image;
    m_nextButton->setBackgroundImage(image);
}

void TNNextButtonView::buttonTouchUp(tk::Button *button)
{
    if (TNNextButtonViewDelegate *delegate = m_delegate.get())
        delegate->didTouchUpNextButton(button);
}

#include "moc_TNNextButtonView.cpp"
