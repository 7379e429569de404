/*
 * Makes screens from registered class names. It checks that the object is a screen and, in the
 * setter form, that it has the invokable setter before running the call. Each refusal logs a line
 * and frees what was made.
 */
#include "ui/TNScreenByName.h"

#include <QDebug>
#include <QMetaObject>

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/ViewController.h"

namespace TNScreenByName {

tk::ViewController *make(const QString &className)
{
    QObject *object = tk::ClassRegistry::instance().create(className);
    if (!object) {
        qInfo().noquote() << "screen" << className << "is not built in: nothing opened";
        return nullptr;
    }
    auto *screen = qobject_cast<tk::ViewController *>(object);
    // A registered class that is not a ViewController is freed here, and the null cast is what is
    // returned.
    if (!screen) {
        qWarning().noquote() << className << "is no screen: nothing opened";
        delete object;
    }
    return screen;
}

tk::ViewController *refuse(tk::ViewController *screen, const QString &className, const char *what)
{
    qWarning().noquote() << "screen" << className << "is no" << what << ": nothing opened";
    delete screen;
    return nullptr;
}

tk::ViewController *make(const QString &className, const char *setter, QMetaType type,
                         const std::function<void(QObject *)> &call)
{
    tk::ViewController *screen = make(className);
    if (!screen)
        return nullptr;
    // E.g. setter "setOrderNo" with a QString type gives the signature "setOrderNo(QString)",
    // which is looked up among the screen's meta methods.
    const QByteArray signature = QMetaObject::normalizedSignature(QByteArray(setter) + '(' + type.name() + ')');
    if (screen->metaObject()->indexOfMethod(signature.constData()) < 0) {
        qWarning().noquote() << "screen" << className << "has no invokable" << signature << ": nothing opened";
        delete screen;
        return nullptr;
    }
    call(screen);
    return screen;
}

} // namespace TNScreenByName
