#include "lines/TNHomeBackgroundView.h"

TNHomeBackgroundView::TNHomeBackgroundView(const QRect &frame, QWidget *parent)
    : tk::View(parent), m_imageView(new tk::ImageView(tk::Image::named(QStringLiteral("01.png")), this))
{
    m_imageView->setObjectName(QStringLiteral("imageView"));
    m_imageView->setContentMode(tk::ImageView::ContentMode::AspectFit);
    if (frame.isValid())
        setGeometry(frame);
}

void TNHomeBackgroundView::resizeEvent(QResizeEvent *event)
{
    tk::View::resizeEvent(event);
    // Side to side, its top 48 above the view's; as high as the picture at that width.
    const QSizeF size = m_imageView->image().size();
    const int pictureHeight = size.width() > 0 ? int(size.height() * width() / size.width()) : height();
    m_imageView->setGeometry(0, kTopOffset, width(), pictureHeight);
}

#include "moc_TNHomeBackgroundView.cpp"
