/*
 * Draws the four-step indicator. A container of fixed height sits in the row, holding one step
 * view per step and three lines between neighbours. A filter on the container's resize events
 * re-places them all. setCurStep marks one step active. A tapped step view reports back through
 * TNStepViewDelegate, and its index is forwarded to the weakly held delegate.
 */
#include "ordering/TNCargoDeliverStepCell.h"

#include <QEvent>
#include <QVBoxLayout>

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"

// Registers the class with the platform's class registry under its own name.
TK_REGISTER_CLASS(TNCargoDeliverStepCell)

namespace {
// Must not exceed the lengths of stepTitles() and stepImageNames(); at() is indexed by it.
constexpr int kStepCount = 4;
constexpr int kButtonTop = 8;
} // namespace

TNCargoDeliverStepCell::TNCargoDeliverStepCell(QWidget *parent)
    : tk::TableViewCell(parent)
{
    m_containerView = new tk::View(contentView());
    m_containerView->setObjectName(QStringLiteral("containerView"));
    m_containerView->setFixedHeight(kContainerHeight);
    // The container is sized by the row's layout, not by this class, so its resize events are the
    // moment to place the steps.
    m_containerView->installEventFilter(this);
    initView();
}

QStringList TNCargoDeliverStepCell::stepTitles()
{
    return {QStringLiteral("联系信息"), QStringLiteral("货物信息"), QStringLiteral("支付配送"),
            QStringLiteral("货运保险")};
}

QStringList TNCargoDeliverStepCell::stepImageNames()
{
    return {QStringLiteral("order_flow_icon_01.png"), QStringLiteral("order_flow_icon_02.png"),
            QStringLiteral("order_flow_icon_03.png"), QStringLiteral("order_flow_icon_04.png")};
}

void TNCargoDeliverStepCell::initView()
{
    setSelectionStyle(SelectionStyle::None);
    auto *background = new tk::ImageView(tk::Image::named(QStringLiteral("topbar.png")));
    background->setContentMode(tk::ImageView::ContentMode::ScaleToFill);
    setBackgroundView(background);
    auto *layout = new QVBoxLayout(contentView());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_containerView);
    const QStringList titles = stepTitles();
    const QStringList images = stepImageNames();
    for (int i = 0; i < kStepCount; ++i)
        m_stepViews.append(stepViewWithTitle(titles.at(i), tk::Image::named(images.at(i))));
    QColor lineColor(Qt::white);
    lineColor.setAlphaF(0.8f);
    // One line between each neighbouring pair: three for four steps.
    for (int i = 0; i + 1 < kStepCount; ++i) {
        auto *line = new tk::View(m_containerView);
        line->setObjectName(QStringLiteral("stepLine%1").arg(i));
        line->setBackgroundColor(lineColor);
        m_lineViews.append(line);
    }
    // The first step starts active.
    setCurStep(0);
    layoutContainer();
}

TNStepView *TNCargoDeliverStepCell::stepViewWithTitle(const QString &title, const tk::Image &image)
{
    auto *view = new TNStepView(title, image, m_containerView);
    // Read before the view is appended, so the names run stepView0 to stepView3.
    view->setObjectName(QStringLiteral("stepView%1").arg(m_stepViews.size()));
    view->stepButton()->setObjectName(QStringLiteral("stepButton%1").arg(m_stepViews.size()));
    view->setDelegate(this);
    return view;
}

void TNCargoDeliverStepCell::setCurStep(quint64 step)
{
    m_curStep = step;
    for (int i = 0; i < m_stepViews.size(); ++i)
        m_stepViews.at(i)->setActive(quint64(i) == step);
}

void TNCargoDeliverStepCell::didTouchUpStepView(TNStepView *stepView)
{
    // A view not in the list gives −1, which is passed on as is.
    const qint64 index = m_stepViews.indexOf(stepView);
    if (TNCargoDeliverStepCellDelegate *delegate = m_delegate.get())
        delegate->didTouchUpStepNumber(index);
}

bool TNCargoDeliverStepCell::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_containerView && event->type() == QEvent::Resize)
        layoutContainer();
    return tk::TableViewCell::eventFilter(watched, event);
}

void TNCargoDeliverStepCell::layoutContainer()
{
    const int width = m_containerView->width();
    // Integer division: at width 322 each step gets 80, and the last 2 points stay empty.
    const int quarter = width / kStepCount;
    for (int i = 0; i < m_stepViews.size(); ++i)
        m_stepViews.at(i)->setGeometry(i * quarter, 0, quarter, kContainerHeight);
    // Each line runs from one button's right edge to the next button's left edge, on the buttons' middle.
    const int thickness = std::max(1, qRound(tk::Screen::hairline()));
    const int middle = kButtonTop + TNStepView::kButtonSize / 2;
    for (int i = 0; i < m_lineViews.size(); ++i) {
        const int from = i * quarter + (quarter + TNStepView::kButtonSize) / 2;
        const int to = (i + 1) * quarter + (quarter - TNStepView::kButtonSize) / 2;
        m_lineViews.at(i)->setGeometry(from, middle, std::max(0, to - from), thickness);
    }
}

#include "moc_TNCargoDeliverStepCell.cpp"
