/*
 * Draws three filter buttons on a 44-point bar, with a marker image under the chosen one. Each
 * resize places the buttons at a quarter, a half and three quarters of the width. A tap that
 * changes the choice deselects every button, selects the tapped one, slides the marker and reports
 * the button's tag (-1, 1 or 0) to the weakly held delegate.
 */
#include "member/TNValuationListFilterView.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Font.h"
#include "util/TNColor.h"

TNValuationListFilterView::TNValuationListFilterView(QWidget *parent) : tk::View(parent)
{
    setBackgroundColor(TNColor::colorWithRGB(0x7A59DC));
    setFixedHeight(kHeight);
    m_allButton = makeButton(QStringLiteral("全部"), kAll, QStringLiteral("allButton"));
    m_completeButton = makeButton(QStringLiteral("已评价"), kRated, QStringLiteral("completeButton"));
    m_waitForValuationButton = makeButton(QStringLiteral("待评价"), kWaiting, QStringLiteral("waitForValuationButton"));
    // "全部" starts chosen, matching the list's initial filter.
    m_allButton->setSelected(true);
    m_markerView = new tk::ImageView(tk::Image::named(QStringLiteral("panel_arrow_up.png")), this);
    m_markerView->setObjectName(QStringLiteral("markerView"));
    m_markerView->resize(m_markerView->image().size().toSize());
}

tk::Button *TNValuationListFilterView::makeButton(const QString &title, qint64 tag, const QString &name)
{
    auto *button = new tk::Button(tk::Button::Type::Custom, this);
    button->setObjectName(name);
    // The tag carries the filter value the delegate receives.
    button->setTag(int(tag));
    button->setTitle(title);
    button->setTitleFont(tk::Font::system(14));
    button->setTitleColor(Qt::white, tk::Button::Normal);
    button->setTitleColor(TNColor::colorWithRGB(0xFFF000), tk::Button::Highlighted);
    button->setTitleColor(TNColor::colorWithRGB(0xFFF000), tk::Button::Selected);
    button->addTarget(this, [this, button] { didTouchUpButton(button); });
    return button;
}

tk::Button *TNValuationListFilterView::selectedButton() const
{
    for (tk::Button *button : buttons())
        if (button->isSelected())
            return button;
    return nullptr;
}

int TNValuationListFilterView::centerOf(const tk::Button *button) const
{
    if (button == m_allButton)
        return width() / 4;
    if (button == m_completeButton)
        return width() / 2;
    // Any other button, including null, maps to three quarters, so with nothing selected the
    // marker falls under "待评价".
    return width() * 3 / 4;
}

void TNValuationListFilterView::resizeEvent(QResizeEvent *event)
{
    tk::View::resizeEvent(event);
    // Each button is a third of the width, centred on its point: on a 360-wide bar each is 118
    // wide, centred at 90, 180 and 270.
    const int buttonWidth = int(width() * 0.33);
    for (tk::Button *button : buttons()) {
        const int buttonHeight = button->sizeHint().height();
        button->setGeometry(centerOf(button) - buttonWidth / 2, (height() - buttonHeight) / 2, buttonWidth,
                            buttonHeight);
    }
    placeMarker();
}

void TNValuationListFilterView::placeMarker()
{
    tk::Button *selected = selectedButton();
    // The marker sits on the bar's bottom edge, centred under the chosen button; placement on
    // resize is not animated.
    m_markerView->move(centerOf(selected) - m_markerView->width() / 2, height() - m_markerView->height());
}

void TNValuationListFilterView::didTouchUpButton(tk::Button *button)
{
    // A null button or the one already chosen changes nothing and reports nothing.
    if (!button || button->isSelected())
        return;
    for (tk::Button *each : buttons())
        each->setSelected(false);
    button->setSelected(true);
    tk::Animation::slideCenterX(m_markerView, centerOf(button));
    // The report is skipped when the weak reference yields null.
    if (TNValuationListFilterViewDelegate *delegate = m_delegate.get())
        delegate->didTouchUpFilterButton(button, button->tag());
}

#include "moc_TNValuationListFilterView.cpp"
