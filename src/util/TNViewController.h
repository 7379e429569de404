#pragma once
// A screen class of its own, and the screen helpers every screen uses: a see-through navigation bar and the
// call alert. The helpers take the screen they act on, so any tk::ViewController can use them.
#include "platform/ui/ViewController.h"

#include <QString>

class TNViewController : public tk::ViewController
{
    Q_OBJECT
public:
    // Made by name through the class registry; adds nothing to the toolkit's screen.
    explicit TNViewController(QObject *parent = nullptr);

    // the screen's navigation bar without shadow or background picture, translucent; nothing without a bar
    static void setNavigationBarTranslucent(tk::ViewController *screen);
    // pushes `screen` on the stack (of `from`); a screen with nowhere to go is deleted. Answers whether it was pushed.
    static bool push(tk::NavigationController *navigation, tk::ViewController *screen, bool animated = true);
    static bool push(tk::ViewController *from, tk::ViewController *screen, bool animated = true);
    // presents, animated, an alert titled `title` showing the number, with "取消" and "拨号"; "拨号" dials it
    static void callPhone(tk::ViewController *screen, const QString &phone, const QString &title);
};
