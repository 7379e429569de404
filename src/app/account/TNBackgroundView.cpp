/*
 * Shows one picture over its whole frame: a margin-free layout holds the image view, whose ignored
 * size policies let it take the view's size instead of the picture's.
 */
#include "app/account/TNBackgroundView.h"

#include <QVBoxLayout>

TNBackgroundView::TNBackgroundView(const QRect &frame, const tk::Image &image, QWidget *parent) : tk::View(parent)
{
    setObjectName(QStringLiteral("backgroundView"));
    setGeometry(frame);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_imageView = new tk::ImageView(image, this);
    m_imageView->setObjectName(QStringLiteral("backgroundImageView"));
    m_imageView->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    layout->addWidget(m_imageView);
}

#include "moc_TNBackgroundView.cpp"
