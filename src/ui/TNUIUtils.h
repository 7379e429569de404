#pragma once
// The one way screens tell the user something briefly (the message overlay), and a few small view utilities.
#include <QColor>
#include <QImage>
#include <QMetaObject>
#include <QObject>
#include <QRectF>
#include <QString>
#include <QVariantMap>
#include <functional>
#include "platform/foundation/WeakTarget.h"

class QPainter;
class QWidget;

namespace tk {
class AlertController;
class BarButtonItem;
class NavigationBar;
class TableView;
} // namespace tk

// What an alert of TNUIUtils::alertFrom tells its delegate: the index of the tapped button (0 the cancel button,
// 1 the further one). A delegate that does not override it is told nothing.
class TNAlertViewDelegate : public virtual fd::WeakTarget
{
public:
    virtual ~TNAlertViewDelegate() = default;
    virtual void clickedButtonAtIndex(tk::AlertController *alertView, int buttonIndex)
    {
        Q_UNUSED(alertView);
        Q_UNUSED(buttonIndex);
    }
};

class TNUIUtils : public QObject
{
    Q_OBJECT
public:
    // Fixes the language (Chinese, whatever the machine's locale) and the overlay's look for the whole run: dark
    // style, self-hiding messages stay at least 2.0 s. Called at the very start of main (and of the test main),
    // before the first screen.
    static void setUpDefaults();
    static constexpr double kMinimumDisplaySeconds = 2.0;

    // The process-wide instance (made once, under a lock).
    static TNUIUtils *instance();
    // One device pixel in points: 1 / the screen's scale, fixed when the instance is made.
    double borderWidth() const { return m_borderWidth; }
    static double borderWidthDefault();

    // Spinner and text, touches pass through, until hidden or replaced. With an owner (the screen or object that
    // waits), the message also goes when the owner goes, so no "加载中..." outlives what showed it.
    static void showInfoMsg(const QString &msg, const QObject *owner = nullptr);
    // Spinner and text, touches caught, until hidden or replaced.
    static void showStatusMsg(const QString &msg);
    // Icon and text, each goes by itself (see MessageOverlay::displayDurationMs).
    static void showErrorMsg(const QString &msg);
    static void showSuccessMsg(const QString &msg);
    static void hideMsg();
    // Hides the message only while it is the one `owner` showed (an error shown since stays).
    static void hideMsg(const QObject *owner);

    // A 40 x 20 back button with "top_back_normal.png", wrapped in a new bar item; taps run `action` while
    // `target` lives.
    static tk::BarButtonItem *backButtonWithTarget(QObject *target, std::function<void()> action);
    // Section headers of the cargo-type picker: their text label in 0x0091FF.
    static void customTableView(tk::TableView *tableView, QWidget *headerView, int section);

    static bool isPhotosAlbumAccessible();
    static bool isCameraAccessible();

    // An alert with a title, a message, the delegate (held weakly) and a cancel button (and one further button),
    // shown over the key window's top screen; nothing shows while there is no window. While an alert or sheet is
    // up it waits until that is answered.
    static void alertFrom(TNAlertViewDelegate *delegate, const QString &title, const QString &message,
                          const QString &cancelTitle);
    static void alertFrom(TNAlertViewDelegate *delegate, const QString &title, const QString &message,
                          const QString &cancelTitle, const QString &otherTitle);

    // The nearest ancestor of `child` (never `child` itself) of the class or a subclass; nullptr when none.
    static QWidget *superViewWithClass(const QMetaObject &cls, QWidget *child);
    template <typename T>
    static T *superViewWithClass(QWidget *child)
    {
        return static_cast<T *>(superViewWithClass(T::staticMetaObject, child));
    }

    // Writes the picture into the saved-photos album when the album can be used; when the write has completed,
    // tells the outcome ("保存成功" or "保存失败 :(").
    static void saveImageToPhotosAlbum(const QImage &image);
    // The saved-photos album: a folder under the home folder.
    static QString photosAlbumDir();
    // Gives the bar the "topbar.png" background.
    static void navigationBarAppearance(tk::NavigationBar *navigationBar);
    // Shows a failed answer's "desc", or "网络繁忙, 请稍候再试" when it has none.
    static void handleException(const QVariantMap &response);
    // White rectangle with a one-pixel line of `color` along its bottom, inset by `offset` on both sides.
    static void drawSeparator(QPainter &painter, const QRectF &rect, const QColor &color, double offset);

private:
    TNUIUtils();
    double m_borderWidth = 1.0;
};
