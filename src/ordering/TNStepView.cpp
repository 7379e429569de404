#include "ordering/TNStepView.h"

#include "platform/ui/Font.h"

namespace {
constexpr int kButtonTop = 8;
constexpr int kLabelGap = 6;
constexpr int kArrowWidth = 14;
constexpr int kArrowHeight = 7;
} // namespace

TNStepView::TNStepView(const QString &title, const tk::Image &image, QWidget *parent) : tk::View(parent)
{
    stepButton();
    label();
    curStepImageView();
    setTitle(title);
    setImage(image);
}

tk::Label *TNStepView::label()
{
    if (!m_label) {
        m_label = new tk::Label(this);
        m_label->setObjectName(QStringLiteral("stepLabel"));
        m_label->setFont(tk::Font::system(14));
        QColor white(Qt::white);
        white.setAlphaF(0.8f);
        m_label->setTextColor(white);
        m_label->setTextAlignment(Qt::AlignCenter);
    }
    return m_label;
}

tk::ImageView *TNStepView::curStepImageView()
{
    if (!m_curStepImageView) {
        m_curStepImageView = new tk::ImageView(tk::Image::named(QStringLiteral("panel_arrow_up.png")), this);
        m_curStepImageView->setObjectName(QStringLiteral("curStepImageView"));
        m_curStepImageView->setContentMode(tk::ImageView::ContentMode::AspectFit);
        m_curStepImageView->hide();
    }
    return m_curStepImageView;
}

tk::Button *TNStepView::stepButton()
{
    if (!m_stepButton) {
        m_stepButton = new tk::Button(tk::Button::Type::Custom, this);
        m_stepButton->setObjectName(QStringLiteral("stepButton"));
        m_stepButton->setBackgroundImage(tk::Image::named(QStringLiteral("order_flow_btn_bg_normal.png")),
                                         tk::Button::Normal);
        const tk::Image active = tk::Image::named(QStringLiteral("order_flow_btn_bg_active.png"));
        m_stepButton->setBackgroundImage(active, tk::Button::Highlighted);
        m_stepButton->setBackgroundImage(active, tk::Button::Selected);
        m_stepButton->setFixedSize(kButtonSize, kButtonSize);
        m_stepButton->addTarget(this, [this] { didTouchUpStepButton(); });
    }
    return m_stepButton;
}

void TNStepView::setTitle(const QString &title) { label()->setText(title); }

void TNStepView::setImage(const tk::Image &image) { stepButton()->setImage(image, tk::Button::Normal); }

void TNStepView::setActive(bool active)
{
    m_active = active;
    curStepImageView()->setVisible(active);
    stepButton()->setSelected(active);
}

void TNStepView::didTouchUpStepButton()
{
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
    stepButton()->setGeometry((w - kButtonSize) / 2, kButtonTop, kButtonSize, kButtonSize);
    const int labelTop = kButtonTop + kButtonSize + kLabelGap;
    const int labelHeight = label()->sizeHint().height();
    label()->setGeometry(0, labelTop, w, labelHeight);
    curStepImageView()->setGeometry((w - kArrowWidth) / 2, height() - kArrowHeight, kArrowWidth, kArrowHeight);
}

#include "moc_TNStepView.cpp"
