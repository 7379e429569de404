#pragma once
// The view of a container controller, which lays its parts out by hand: every resize calls the controller back.
#include "platform/ui/View.h"

#include <QPointer>
#include <QResizeEvent>
#include <functional>

namespace tk {

class ContainerView : public View
{
public:
    // `relayout` runs only while `owner` lives; the view can outlive its controller.
    ContainerView(QObject *owner, std::function<void()> relayout) : m_owner(owner), m_relayout(std::move(relayout)) {}

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        View::resizeEvent(event);
        if (m_owner && m_relayout)
            m_relayout();
    }

private:
    QPointer<QObject> m_owner;
    std::function<void()> m_relayout;
};

} // namespace tk
