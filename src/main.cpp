// The program: sets the message overlay's style and creates the login state before anything else, then hands
// control to the application object with the application delegate's class name.
#include <QApplication>

#include "app/TNAPICurrentUserManager.h"
#include "platform/ui/Application.h"
#include "ui/TNUIUtils.h"

int main(int argc, char **argv)
{
    TNUIUtils::setUpDefaults();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tarn"));
    TNAPICurrentUserManager::instance();
    return tk::Application::main(QStringLiteral("AppDelegate"));
}
