/*
 * A tile that shows an image button over a centred title and reports a tap to a weakly held
 * delegate. The tap is caught whether it lands on the button or elsewhere on the tile, where the
 * press and release handlers catch it. The setters keep each value and push it to the button or
 * the label at once.
 */
#include "ui/TNShortcutView.h"

#include "platform/ui/Font.h"
#include "ui/TNUIColors.h"

#include <QMouseEvent>
#include <QVBoxLayout>

TNShortcutView::TNShortcutView(const tk::Image &image, const tk::Image &highLightedImage, const QString &title,
                               QWidget *parent)
    : tk::View(parent), m_button(new tk::Button(tk::Button::Type::Custom, this)), m_titleLabel(new tk::Label(this))
{
    setObjectName(QStringLiteral("shortcutView"));
    m_button->setObjectName(QStringLiteral("shortCutButton"));
    m_button->addTarget(this, [this] { tapAction(); });
    m_titleLabel->setObjectName(QStringLiteral("shortcutTitleLabel"));
    m_titleLabel->setFont(tk::Font::system(14));
    m_titleLabel->setTextColor(TNUIColors::titleGrey());
    m_titleLabel->setTextAlignment(Qt::AlignCenter);
    // Taps on the title reach the tile's own recogniser.
    m_titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    setImage(image);
    setHighLightedImage(highLightedImage);
    setTitle(title);

    auto *layout = new QVBoxLayout(this);
    // The layout puts 8 points above, below and between the button and the title; the button takes
    // the spare height and stays centred.
    layout->setContentsMargins(0, 8, 0, 8);
    layout->setSpacing(8);
    layout->addWidget(m_button, 1, Qt::AlignHCenter);
    layout->addWidget(m_titleLabel, 0);
}

void TNShortcutView::setImage(const tk::Image &image)
{
    m_image = image;
    m_button->setImage(image);
}

void TNShortcutView::setHighLightedImage(const tk::Image &image)
{
    m_highLightedImage = image;
    m_button->setImage(image, tk::Button::Highlighted);
}

void TNShortcutView::setTitle(const QString &title)
{
    m_title = title;
    m_titleLabel->setText(m_title);
}

void TNShortcutView::tapAction()
{
    // A delegate that has gone away is not told; the weak reference answers null.
    if (TNShortcutViewDelegate *delegate = m_delegate.get())
        delegate->didTouchUpShortcutView(this);
}

void TNShortcutView::mousePressEvent(QMouseEvent *event)
{
    // Only a left press arms a tap; any other press disarms it.
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void TNShortcutView::mouseReleaseEvent(QMouseEvent *event)
{
    // A tap needs an armed left press and a left release inside the tile, so dragging out before
    // releasing cancels it.
    const bool tap = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (tap)
        tapAction();
}

#include "moc_TNShortcutView.cpp"
