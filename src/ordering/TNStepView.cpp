/*
 * Builds one step indicator and keeps it laid out on resize: a custom round button over its title,
 * plus an arrow hidden until the step is active. setActive toggles both the arrow and the button's
 * selected state, so its active background shows. A tap on the button goes to the delegate, if one
 * is still alive, through didTouchUpStepButton. The constructor's title and image go through
 * setTitle and setImage, which can also change them later.
 */
#include "ordering/TNStepView.h"

#include "platform/ui/Font.h"

namespace {
constexpr int kStepViewButtonTop = 8;
constexpr int kLabelGap = 6;
constexpr int kArrowWidth = 14;
constexpr int kArrowHeight = 7;
} // namespace

TNStepView::TNStepView(const QString &title, const tk::Image &image, QWidget *parent) : tk::View(parent)
{
    m_stepButton = new tk::Button(tk::Button::Type::Custom, this);
    m_stepButton->setObjectName(QStringLiteral("stepButton"));
    m_stepButton->setBackgroundImage(tk::Image::named(QStringLiteral("order_flow_btn_bg_normal.png")),
                                     tk::Button::Normal);
    // One active image serves both the highlighted and the selected states, so a pressed step
    // looks the same as the current one.
    const tk::Image active = tk::Image::named(QStringLiteral("order_flow_btn_bg_active.png"));
    m_stepButton->setBackgroundImage(active, tk::Button::Highlighted);
    m_stepButton->setBackgroundImage(active, tk::Button::Selected);
    m_stepButton->setFixedSize(kButtonSize, kButtonSize);
    // Taps reach the delegate only through didTouchUpStepButton.
    m_stepButton->addTarget(this, [this] { didTouchUpStepButton(); });
    m_label = new tk::Label(this);
    m_label->setObjectName(QStringLiteral("stepLabel"));
    m_label->setFont(tk::Font::system(14));
    QColor white(Qt::white);
    // The title is white at 80% opacity.
    white.setAlphaF(0.8f);
    m_label->setTextColor(white);
    m_label->setTextAlignment(Qt::AlignCenter);
    m_curStepImageView = new tk::ImageView(tk::Image::named(QStringLiteral("panel_arrow_up.png")), this);
    m_curStepImageView->setObjectName(QStringLiteral("curStepImageView"));
    m_curStepImageView->setContentMode(tk::ImageView::ContentMode::AspectFit);
    // The arrow stays hidden until setActive(true) shows it.
    m_curStepImageView->hide();
    // These run last, after the button and the label they write to exist.
    setTitle(title);
    setImage(image);
}

void TNStepView::setTitle(const QString &title) { m_label->setText(title); }

// The icon is set as the button's image for the normal state, drawn over the round background.
void TNStepView::setImage(const tk::Image &image) { m_stepButton->setImage(image, tk::Button::Normal); }

void TNStepView::setActive(bool active)
{
    m_active = active;
    m_curStepImageView->setVisible(active);
    m_stepButton->setSelected(active);
}

void TNStepView::didTouchUpStepButton()
{
    // The delegate is held weakly; once it is gone the tap does nothing.
    if (TNStepViewDelegate *delegate = m_delegate.get())
        delegate->didTouchUpStepView(this);
}

void TNStepView::resizeEvent(QResizeEvent *event)
{
    tk::View::resizeEvent(event);
    layoutParts();
}

void TNStepView::layoutParts()
{
    const int w = width();
    // Example: a view 80 wide puts the 40-point button at x 20, y 8, and the label then starts at
    // 8 + 40 + 6 = 54.
    m_stepButton->setGeometry((w - kButtonSize) / 2, kStepViewButtonTop, kButtonSize, kButtonSize);
    const int labelTop = kStepViewButtonTop + kButtonSize + kLabelGap;
    const int labelHeight = m_label->sizeHint().height();
    m_label->setGeometry(0, labelTop, w, labelHeight);
    // The arrow sits centred on the bottom edge: a view 70 high places it at y 63.
    m_curStepImageView->setGeometry((w - kArrowWidth) / 2, height() - kArrowHeight, kArrowWidth, kArrowHeight);
}

#include "moc_TNStepView.cpp"
