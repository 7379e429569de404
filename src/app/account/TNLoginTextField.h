#pragma once
// The text field of the login and registration rows: an icon always shown at its left, and the text set 16
// points further in than the platform would.
#include "platform/ui/Image.h"
#include "platform/ui/TextField.h"

class TNLoginTextField : public tk::TextField
{
    Q_OBJECT
public:
    static constexpr int kTextShift = 16;

    explicit TNLoginTextField(QWidget *parent = nullptr);

    tk::Image leftImg() const { return m_leftImg; }
    // Keeps the picture and shows it as the left view, always.
    void setLeftImg(const tk::Image &image);
    // Kept, never shown.
    tk::Image rightImg() const { return m_rightImg; }
    void setRightImg(const tk::Image &image) { m_rightImg = image; }

private:
    tk::Image m_leftImg;
    tk::Image m_rightImg;
};
