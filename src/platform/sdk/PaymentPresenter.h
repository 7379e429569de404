#pragma once
// Where the payment stand-ins meet the toolkit: the window a sheet goes into and the application's URL entry.
#include <QString>
#include <QUrl>

class QWidget;

namespace tk {
class ViewController;
}

namespace sdk {

class PaymentPresenter
{
public:
    // The view of a view controller (null for none).
    static QWidget *widgetOf(tk::ViewController *viewController);
    // The application's window, as the sheet should cover it: the top-level window of `over`, else the toolkit's
    // key window, else the first visible top-level widget; null when there is none.
    static QWidget *windowFor(QWidget *over);
    // Lays a vendor's sheet over its window: as the top layer of the toolkit's window, which then gives the sheet
    // every key and the focus until it goes; over another widget it is only raised and shown. Never over an alert
    // not yet answered (a push that came while the pay request was out): the sheet waits, hidden, until the
    // alerts have gone, then comes on top.
    static void present(QWidget *sheet);
    // Takes a sheet that goes off its window's layers (the focus goes back to where it was), or that stops waiting.
    static void dismiss(QWidget *sheet);
    // The application's URL entry (openURL with the source application), as the vendor's app returns to it.
    static void openApplicationURL(const QUrl &url, const QString &sourceApplication);
};

} // namespace sdk
