#pragma once
// The toolbar at the bottom of a navigation stack (44 points): screens add their own views to it, usually with
// the toolbar's bounds as frame, and remove them when they leave.
#include "platform/ui/NavigationBarAppearance.h"
#include "platform/ui/View.h"

namespace tk {

class Toolbar : public View
{
    Q_OBJECT
public:
    static constexpr int kHeight = 44;

    explicit Toolbar(QWidget *parent = nullptr);

    NavigationBarAppearance::BarStyle barStyle() const { return m_style; }
    void setBarStyle(NavigationBarAppearance::BarStyle style);
    bool isTranslucent() const { return m_translucent; }
    void setTranslucent(bool translucent);
    // The views screens placed on the toolbar.
    QList<QWidget *> customViews() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    NavigationBarAppearance::BarStyle m_style;
    bool m_translucent;
};

} // namespace tk
