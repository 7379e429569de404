#pragma once
// A background picture for the home ("01.png", fitted, 48 above the view's top). No screen shows it.
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

class TNHomeBackgroundView : public tk::View
{
    Q_OBJECT
public:
    static constexpr int kTopOffset = -48;

    explicit TNHomeBackgroundView(const QRect &frame = QRect(), QWidget *parent = nullptr);

    tk::ImageView *imageView() const { return m_imageView; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    tk::ImageView *m_imageView;
};
