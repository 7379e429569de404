#pragma once
// A screen class of its own, and the screen helpers every screen uses: a see-through navigation bar, the bar look
// of an appearance and the call alert. The helpers take the screen they act on, so any tk::ViewController can use
// them.
#include "platform/ui/ViewController.h"

#include <QString>

class TNViewController : public tk::ViewController
{
    Q_OBJECT
public:
    // What each appearance does to the navigation controller's bars.
    struct BarLook
    {
        enum class Show { Leave, Shown, Hidden };
        enum class Background { Leave, Translucent, Opaque };
        Show navigationBar = Show::Shown;
        bool animated = false;           // true: as animated as the appearance
        Background background = Background::Leave;
        QString backgroundImage = {};       // a picture name for the bar's background; empty: left as it is
        bool noShadow = false;           // an empty shadow picture: no hairline under the bar
        Show toolbar = Show::Leave;
    };

    // Made by name through the class registry; by itself it leaves the bars as they are (setBarLook() to change).
    explicit TNViewController(QObject *parent = nullptr);

    BarLook barLook() const { return m_barLook; }
    // Stated once, in the constructor; applied on every appearance.
    void setBarLook(const BarLook &look);

    // A translucent look also lays `screen` under the bar (edgesForExtendedLayout() with the top edge).
    static void layOutForBarLook(tk::ViewController *screen, const BarLook &look);
    // Sets the bars of `screen`'s navigation controller as `look` says, for an appearance (`animated`).
    static void applyBarLook(tk::ViewController *screen, const BarLook &look, bool animated);

    // the screen's navigation bar without shadow or background picture, translucent; nothing without a bar
    static void setNavigationBarTranslucent(tk::ViewController *screen);
    // pushes `screen` on the stack (of `from`); a screen with nowhere to go is deleted. Answers whether it was pushed.
    static bool push(tk::NavigationController *navigation, tk::ViewController *screen, bool animated = true);
    static bool push(tk::ViewController *from, tk::ViewController *screen, bool animated = true);
    // presents, animated, an alert titled `title` showing the number, with "取消" and "拨号"; "拨号" dials it
    static void callPhone(tk::ViewController *screen, const QString &phone, const QString &title);

protected:
    void viewWillAppear(bool animated) override;

private:
    BarLook m_barLook{.navigationBar = BarLook::Show::Leave};
};
