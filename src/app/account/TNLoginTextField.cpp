/*
 * Shifts the text 16 points inward through text insets. setLeftImg keeps the picture and shows it
 * in a new image view sized to the picture, 0 by 0 for a null picture, as the always-shown left
 * view.
 */
#include "app/account/TNLoginTextField.h"

#include "platform/ui/ImageView.h"

TNLoginTextField::TNLoginTextField(QWidget *parent) : tk::TextField(parent)
{
    setTextInsets(QMargins(kTextShift, 0, 0, 0));
}

void TNLoginTextField::setLeftImg(const tk::Image &image)
{
    m_leftImg = image;
    auto *icon = new tk::ImageView(image);
    icon->setObjectName(QStringLiteral("leftImageView"));
    const QSize size = image.isNull() ? QSize(0, 0) : image.size().toSize();
    icon->setFixedSize(size);
    setLeftView(icon);
    setLeftViewMode(ViewMode::Always);
}

#include "moc_TNLoginTextField.cpp"
