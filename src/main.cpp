// The program: starts reading the font configuration beside the UI thread, sets the message overlay's style,
// starts decoding the first screen's pictures beside the UI thread and creates the login state before anything
// else, then hands control to the application object with the application delegate's class name and the URL it
// was started with.
#include <QApplication>
#include <QUrl>

#include "app/AppDelegate.h"
#include "app/TNAPICurrentUserManager.h"
#include "platform/ui/Application.h"
#include "platform/ui/FontWarmUp.h"
#include "platform/ui/ImageWarmUp.h"
#include "ui/TNUIUtils.h"

int main(int argc, char **argv)
{
    tk::FontWarmUp fonts;
    TNUIUtils::setUpDefaults();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tarn"));
    tk::ImageWarmUp pictures(AppDelegate::firstScreenPictures());
    TNAPICurrentUserManager::instance();
    // `tarn URL`: the URL as another application would hand it over (a payment callback, say).
    QUrl url;
    for (const QString &argument : QApplication::arguments().mid(1)) {
        const QUrl candidate(argument, QUrl::StrictMode);
        if (!argument.startsWith(QLatin1Char('-')) && candidate.isValid() && !candidate.scheme().isEmpty()) {
            url = candidate;
            break;
        }
    }
    return tk::Application::main(QStringLiteral("AppDelegate"), {}, url);
}
