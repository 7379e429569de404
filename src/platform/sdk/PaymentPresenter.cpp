#include "platform/sdk/PaymentPresenter.h"

#include <QApplication>
#include <QWidget>

namespace sdk {

QWidget *PaymentPresenter::widgetOf(tk::ViewController *)
{
    return nullptr;
}

QWidget *PaymentPresenter::windowFor(QWidget *over)
{
    if (over)
        return over->window();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && !w->isHidden() && w->isWindow() && !qobject_cast<const QWidget *>(w->parent()))
            return w;
    return nullptr;
}

void PaymentPresenter::openApplicationURL(const QUrl &, const QString &)
{
}

} // namespace sdk
