/*
 * Builds the five filter buttons from a table of object names and outer-status flags, lays them
 * out in equal columns on each resize, and keeps an arrow image under the selected button. A tap
 * on an unselected button clears the others, selects it, slides the arrow and tells the delegate
 * the button and its flag. The initial selection of "all" tells the delegate nothing.
 */
#include "orders/TNOrderListFilterView.h"

#include <QPointer>

#include "model/TNOrderInfo.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Font.h"
#include "util/TNColor.h"

TNOrderListFilterView::TNOrderListFilterView(const QRect &frame, QWidget *parent) : tk::View(parent)
{
    setObjectName(QStringLiteral("filterView"));
    setBackgroundColor(TNColor::colorWithRGB(0x7A59DC));
    // A default, invalid frame leaves the geometry alone. The height is fixed at kHeight either
    // way.
    if (frame.isValid())
        setGeometry(frame);
    setFixedHeight(kHeight);
    struct Item {
        const char *name;
        qint64 flag;
    };
    const Item items[] = {{"allButton", TNOrderInfo::kOuterStatusAll},
                          {"waitForPayButton", TNOrderInfo::kOuterStatusWaitPay},
                          {"waitForLoadingButton", TNOrderInfo::kOuterStatusWaitLoad},
                          {"shippingButton", TNOrderInfo::kOuterStatusInTransport},
                          {"completeButton", TNOrderInfo::kOuterStatusCompleted}};
    for (const Item &item : items) {
        auto *button = new tk::Button(tk::Button::Type::Custom, this);
        button->setObjectName(QString::fromLatin1(item.name));
        // The flag is kept in the tag as an int. The largest flag, 268435456, fits, so the qint64
        // read back on a tap is unchanged.
        button->setTag(int(item.flag));
        button->setTitle(TNOrderInfo::outerStatusText(item.flag));
        button->setTitleFont(tk::Font::system(14));
        button->setTitleColor(Qt::white);
        const QColor chosen = TNColor::colorWithRGB(0xFFF000);
        button->setTitleColor(chosen, tk::Button::Highlighted);
        button->setTitleColor(chosen, tk::Button::Selected);
        button->setTitleColor(chosen, tk::Button::Selected | tk::Button::Highlighted);
        // The weak pointer hands the slot null once the button is gone, and didTouchUpFilterButton
        // ignores null.
        const QPointer<tk::Button> target(button);
        button->addTarget(this, [this, target] { didTouchUpFilterButton(target); });
        m_buttons.append(button);
    }
    m_curTypeImageView = new tk::ImageView(tk::Image::named(QStringLiteral("panel_arrow_up.png")), this);
    m_curTypeImageView->setObjectName(QStringLiteral("curTypeImageView"));
    m_curTypeImageView->resize(m_curTypeImageView->sizeHint());
    // The selection must exist before placeIndicator, which does nothing without a selected
    // button.
    allButton()->setSelected(true);
    placeIndicator(false);
}

tk::Button *TNOrderListFilterView::selectedButton() const
{
    for (tk::Button *button : m_buttons)
        if (button->isSelected())
            return button;
    return nullptr;
}

void TNOrderListFilterView::resizeEvent(QResizeEvent *event)
{
    tk::View::resizeEvent(event);
    // Five equal columns, centred at 10 %, 30 %, 50 %, 70 % and 90 % of the width.
    const int count = int(m_buttons.size());
    for (int i = 0; i < count; ++i) {
        // Integer division spreads any remainder so the columns tile without gaps. At width 376
        // the edges are 0, 75, 150, 225, 300, 376, so the last column is 76 wide.
        const int left = width() * i / count;
        const int right = width() * (i + 1) / count;
        m_buttons.at(i)->setGeometry(left, 0, right - left, height());
    }
    placeIndicator(false);
}

void TNOrderListFilterView::placeIndicator(bool slide)
{
    tk::Button *selected = selectedButton();
    if (!selected)
        return;
    const int centerX = selected->x() + selected->width() / 2;
    const QSize size = m_curTypeImageView->size();
    if (slide) {
        // Sliding moves only the centre x; the vertical place stays where the last unanimated
        // placement put it.
        tk::Animation::slideCenterX(m_curTypeImageView, centerX);
    } else {
        // Unanimated, the arrow is centred on the button and sits on the bar's bottom edge.
        m_curTypeImageView->move(centerX - size.width() / 2, height() - size.height());
    }
    // Raising keeps the arrow drawn above the buttons.
    m_curTypeImageView->raise();
}

void TNOrderListFilterView::didTouchUpFilterButton(tk::Button *button)
{
    // A null button, or the one already selected, returns here, so the delegate is not told twice
    // for the same filter.
    if (!button || button->isSelected())
        return;
    for (tk::Button *other : m_buttons)
        other->setSelected(false);
    button->setSelected(true);
    placeIndicator(true);
    if (TNOrderListFilterViewDelegate *d = delegate())
        d->didTouchUpFilterButton(button, qint64(button->tag()));
}

#include "moc_TNOrderListFilterView.cpp"
