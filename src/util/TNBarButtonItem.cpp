/*
 * Makes a back bar button with the same picture and size as TNUIUtils::backButtonWithTarget, but
 * taps reach the action through a touchUpInside connection.
 */
#include "util/TNBarButtonItem.h"

#include "platform/ui/Button.h"

#include <QPointer>

namespace TNBarButtonItem {

tk::BarButtonItem *backButtonWithTarget(QObject *target, std::function<void()> action)
{
    auto *button = new tk::Button();
    button->setObjectName(QStringLiteral("backButton"));
    button->setFixedSize(40, 20);
    const tk::Image picture = tk::Image::named(QStringLiteral("top_back_normal.png"));
    button->setBackgroundImage(picture.resizable(QMargins(int(picture.size().width()), 0, 0, 0)));
    QPointer<QObject> receiver(target);
    // The button is the connection's context, so the handler goes away with the button. The
    // QPointer skips the action once the target is gone.
    QObject::connect(button, &tk::Button::touchUpInside, button, [receiver, action] {
        if (receiver && action)
            action();
    });
    return new tk::BarButtonItem(button);
}

} // namespace TNBarButtonItem
