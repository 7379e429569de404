#pragma once
// The full-screen picture behind the login and registration tables.
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

class TNBackgroundView : public tk::View
{
    Q_OBJECT
public:
    TNBackgroundView(const QRect &frame, const tk::Image &image, QWidget *parent = nullptr);

    tk::ImageView *imageView() const { return m_imageView; }

private:
    tk::ImageView *m_imageView;
};
