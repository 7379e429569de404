// The bare side of bench_startup: a plain Qt Widgets window of the given size ("375x667"), shown; reports when
// its first paint is done. Linked with Qt Widgets only, so nothing of the program is loaded.
#include <QApplication>
#include <QWidget>

#include "../StartupProbe.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList size = QApplication::arguments().value(1, QStringLiteral("375x667")).split(QLatin1Char('x'));
    QWidget window;
    window.resize(size.value(0).toInt(), size.value(1).toInt());
    startupprobe::FirstPaint probe([&window](QWidget *widget) { return widget == &window; });
    window.show();
    return QApplication::exec();
}
