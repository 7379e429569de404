// The bare side of bench_startup: a plain Qt Widgets window of the given size ("375x667"), shown; reports when
// its first paint is done. Linked with Qt Widgets only, so nothing of the program is loaded. With a second
// argument "text" the window also draws one line of Chinese text: the floor of any window that shows text, since
// the plain window never starts the font machinery.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "../StartupProbe.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    const QStringList size = arguments.value(1, QStringLiteral("375x667")).split(QLatin1Char('x'));
    QWidget window;
    window.resize(size.value(0).toInt(), size.value(1).toInt());
    if (arguments.value(2) == QLatin1String("text")) {
        auto *line = new QLabel(QStringLiteral("运单全程可查"), &window);
        QFont font = line->font();
        font.setPixelSize(14);
        line->setFont(font);
        line->move(8, 8);
    }
    startupprobe::FirstPaint probe([&window](QWidget *widget) { return widget == &window; });
    window.show();
    return QApplication::exec();
}
