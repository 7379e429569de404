#include "platform/sdk/PaymentPresenter.h"

#include "platform/ui/Window.h" // Application.h needs it complete
#include "platform/ui/Application.h"
#include "platform/ui/ViewController.h"

#include <QApplication>
#include <QWidget>

namespace sdk {

namespace {
// The object a waiting sheet holds: its wait ends when the sheet goes or is dismissed first.
const QString kWaiting = QStringLiteral("paymentSheetWaiting");
} // namespace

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
    auto *window = qobject_cast<tk::Window *>(sheet->parentWidget());
    if (!window) {
        sheet->raise();
        sheet->show();
        return;
    }
    if (!window->hasModalLayer()) {
        window->addLayer(sheet);
        return;
    }
    // An alert still unanswered (a push that came while the pay request was out) is answered first; the sheet
    // stays hidden meanwhile, off the layers, so no key reaches it.
    auto *waiting = new QObject(sheet);
    waiting->setObjectName(kWaiting);
    window->whenNoModalLayer(waiting, [window, sheet, waiting] {
        delete waiting;
        window->addLayer(sheet);
    });
}

void PaymentPresenter::dismiss(QWidget *sheet)
{
    if (!sheet)
        return;
    delete sheet->findChild<QObject *>(kWaiting, Qt::FindDirectChildrenOnly);
    if (auto *window = qobject_cast<tk::Window *>(sheet->parentWidget()))
        window->removeLayer(sheet);
}

void PaymentPresenter::openApplicationURL(const QUrl &url, const QString &sourceApplication)
{
    tk::Application::shared()->openURL(url, sourceApplication);
}

} // namespace sdk
