#include <QApplication>
#include <QLabel>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("tarn");
    QLabel window("云驼物流");
    window.resize(375, 667);
    window.show();
    return app.exec();
}
