#pragma once
// An image-and-title tile of the home screen's shortcut row; a tap anywhere on it tells the delegate.
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakRef.h"
#include "platform/foundation/WeakTarget.h"

class TNShortcutView;

class TNShortcutViewDelegate : public virtual fd::WeakTarget
{
public:
    virtual ~TNShortcutViewDelegate() = default;
    // A delegate that does not override it is told nothing.
    virtual void didTouchUpShortcutView(TNShortcutView *view) { Q_UNUSED(view); }
};

class TNShortcutView : public tk::View
{
    Q_OBJECT
public:
    TNShortcutView(const tk::Image &image, const tk::Image &highLightedImage, const QString &title,
                   QWidget *parent = nullptr);

    tk::Image image() const { return m_image; }
    void setImage(const tk::Image &image);
    tk::Image highLightedImage() const { return m_highLightedImage; }
    void setHighLightedImage(const tk::Image &image);
    QString title() const { return m_title; }
    void setTitle(const QString &title);

    tk::Button *shortCutButton() const { return m_button; }
    tk::Label *titleLabel() const { return m_titleLabel; }

    TNShortcutViewDelegate *shortcutViewDelegate() const { return m_delegate.get(); }
    void setShortcutViewDelegate(TNShortcutViewDelegate *delegate) { m_delegate = delegate; }

    void tapAction();

protected:
    // The one-tap recogniser on the whole tile.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    tk::Image m_image;
    tk::Image m_highLightedImage;
    QString m_title;
    tk::Button *m_button;
    tk::Label *m_titleLabel;
    tk::WeakRef<TNShortcutViewDelegate> m_delegate;
    bool m_pressed = false;
};
