#pragma once
// The line search's bottom bar: "立即发货" on the left and "人工报价" on the right, yellow buttons that split the
// bar with 8 points at each side and between them. Whether the left one is enabled is the screen's decision.
#include "lines/TNLeftRightViewDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakRef.h"

class TNLeftRightButtonView : public tk::View
{
    Q_OBJECT
public:
    explicit TNLeftRightButtonView(const QRect &frame = QRect(), QWidget *parent = nullptr);

    TNLeftRightViewDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(TNLeftRightViewDelegate *delegate) { m_delegate = delegate; }
    tk::Button *leftButton() const { return m_leftButton; }
    tk::Button *rightButton() const { return m_rightButton; }

    QString leftButtonTitle() const { return m_leftButtonTitle; }
    void setLeftButtonTitle(const QString &title);
    QString rightButtonTitle() const { return m_rightButtonTitle; }
    void setRightButtonTitle(const QString &title);
    tk::Image leftButtonBackgroundImage() const { return m_leftButtonBackgroundImage; }
    void setLeftButtonBackgroundImage(const tk::Image &image);
    tk::Image rightButtonBackgroundImage() const { return m_rightButtonBackgroundImage; }
    void setRightButtonBackgroundImage(const tk::Image &image);

    // Tag 1 reports the left button, tag 2 the right one; any other tag nothing.
    void buttonTouchUp(tk::Button *button);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void initView();
    tk::Button *button();
    void layoutButtons();

    tk::WeakRef<TNLeftRightViewDelegate> m_delegate;
    tk::Button *m_leftButton = nullptr;
    tk::Button *m_rightButton = nullptr;
    QString m_leftButtonTitle;
    QString m_rightButtonTitle;
    tk::Image m_leftButtonBackgroundImage;
    tk::Image m_rightButtonBackgroundImage;
};
