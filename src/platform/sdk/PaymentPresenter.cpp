#include "platform/sdk/PaymentPresenter.h"

#include "platform/ui/Window.h" // Application.h needs it complete
#include "platform/ui/Application.h"
#include "platform/ui/ViewController.h"

#include <QApplication>
#include <QWidget>

namespace sdk {

QWidget *PaymentPresenter::widgetOf(tk::ViewController *viewController)
{
    return viewController ? viewController->view() : nullptr;
}

QWidget *PaymentPresenter::windowFor(QWidget *over)
{
    if (over)
        return over->window();
    if (tk::Window *key = tk::Application::shared()->keyWindow(); key && key->isVisible())
        return key;
    QWidget *firstVisible = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (!w->isVisible())
            continue;
        if (auto *window = qobject_cast<tk::Window *>(w); window && window->isKeyWindow())
            return window;
        if (!firstVisible)
            firstVisible = w;
    }
    return firstVisible;
}

void PaymentPresenter::present(QWidget *sheet)
{
    if (!sheet)
        return;
    if (auto *window = qobject_cast<tk::Window *>(sheet->parentWidget())) {
        window->addLayer(sheet);
        return;
    }
    sheet->raise();
    sheet->show();
}

void PaymentPresenter::dismiss(QWidget *sheet)
{
    if (auto *window = sheet ? qobject_cast<tk::Window *>(sheet->parentWidget()) : nullptr)
        window->removeLayer(sheet);
}

void PaymentPresenter::openApplicationURL(const QUrl &url, const QString &sourceApplication)
{
    tk::Application::shared()->openURL(url, sourceApplication);
}

} // namespace sdk
