/*
 * Wraps the platform message overlay so screens show brief messages one way, and gathers small
 * static view helpers around it. The message methods pass straight through to tk::MessageOverlay,
 * whose style and minimum display time setUpDefaults fixes once for the run. An alert is deferred
 * by showAlert until the key window has no modal layer. presentAlert then shows it from the
 * visible top screen and reports taps to a delegate that is held only weakly. The single instance
 * exists only to hold the border width, computed once from the screen scale.
 */
#include "ui/TNUIUtils.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/MainQueue.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/DeviceLanguage.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/Label.h"
#include "platform/ui/MessageOverlay.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WeakRef.h"
#include "platform/ui/Window.h"
#include "ui/TNUIColors.h"
#include "util/TNString.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QMutex>
#include <QPainter>
#include <QPointer>
#include <optional>

void TNUIUtils::setUpDefaults()
{
    tk::DeviceLanguage::apply();
    tk::MessageOverlay::setDefaultStyle(tk::MessageOverlay::Style::Dark);
    tk::MessageOverlay::setMinimumDismissTimeInterval(kMinimumDisplaySeconds);
}

TNUIUtils::TNUIUtils() : QObject(nullptr)
{
    // Example: on a scale-2 screen the border is 0.5 points, which is one device pixel.
    m_borderWidth = 1.0 / tk::Screen::scale();
}

TNUIUtils *TNUIUtils::instance()
{
    // Function-local statics: the mutex ensures that concurrent first calls make only one
    // instance, and the pointer is never deleted.
    static QMutex lock;
    static TNUIUtils *shared = nullptr;
    QMutexLocker locker(&lock);
    if (!shared)
        shared = new TNUIUtils; // lives as long as the process
    return shared;
}

double TNUIUtils::borderWidthDefault()
{
    return instance()->borderWidth();
}

void TNUIUtils::showInfoMsg(const QString &msg, const QObject *owner)
{
    tk::MessageOverlay::showInfo(msg, owner);
}

void TNUIUtils::showStatusMsg(const QString &msg)
{
    tk::MessageOverlay::showStatus(msg);
}

void TNUIUtils::showErrorMsg(const QString &msg)
{
    tk::MessageOverlay::showError(msg);
}

void TNUIUtils::showSuccessMsg(const QString &msg)
{
    tk::MessageOverlay::showSuccess(msg);
}

void TNUIUtils::hideMsg()
{
    tk::MessageOverlay::dismiss();
}

void TNUIUtils::hideMsg(const QObject *owner)
{
    tk::MessageOverlay::dismiss(owner);
}

tk::BarButtonItem *TNUIUtils::backButtonWithTarget(QObject *target, std::function<void()> action)
{
    auto *button = new tk::Button(tk::Button::Type::Custom);
    button->setObjectName(QStringLiteral("backButton"));
    button->setFixedSize(40, 20);
    tk::Image image = tk::Image::named(QStringLiteral("top_back_normal.png"));
    // A missing picture is still set as the background, as a null image, so the button shows
    // nothing but keeps its size.
    if (!image.isNull()) {
        // Only the left cap keeps its size: the arrow never stretches.
        const int capLeft = int(image.size().width());
        image = image.resizable(QMargins(capLeft, 0, 0, 0));
    }
    button->setBackgroundImage(image);
    // Without both a target and an action, the button gets no tap handler.
    if (target && action)
        button->addTarget(target, std::move(action));
    return new tk::BarButtonItem(button);
}

void TNUIUtils::customTableView(tk::TableView *, QWidget *headerView, int)
{
    if (!headerView)
        return;
    // The header may be the label itself or a container holding one. Only the first label found is
    // tinted, and a header with no label is left as it is.
    tk::Label *label = qobject_cast<tk::Label *>(headerView);
    if (!label)
        label = headerView->findChild<tk::Label *>();
    if (label)
        label->setTextColor(TNUIColors::headerBlue());
}

bool TNUIUtils::isPhotosAlbumAccessible()
{
    using Source = tk::ImagePickerController::SourceType;
    // Both the library source and the saved-photos source must be available; if either is missing,
    // the album counts as not accessible.
    return tk::ImagePickerController::isSourceTypeAvailable(Source::PhotoLibrary)
           && tk::ImagePickerController::isSourceTypeAvailable(Source::SavedPhotosAlbum);
}

bool TNUIUtils::isCameraAccessible()
{
    return tk::ImagePickerController::isSourceTypeAvailable(tk::ImagePickerController::SourceType::Camera);
}

namespace {
void presentAlert(tk::Window *window, const tk::WeakRef<TNAlertViewDelegate> &weak, const QString &title,
                  const QString &message, const QString &cancelTitle, const std::optional<QString> &otherTitle)
{
    // The alert is presented from the topmost visible controller under the root, so it stands over
    // whatever screen is showing. Without such a controller nothing is shown.
    tk::ViewController *top = tk::ViewController::visibleControllerFrom(window->rootViewController());
    if (!top)
        return;
    auto *alert = new tk::AlertController(title, message, tk::AlertController::Style::Alert);
    // The QPointer reports a null alert to the delegate if the alert is gone by the time of the
    // tap, rather than a dangling pointer.
    QPointer<tk::AlertController> alertRef(alert);
    // tell(i) builds the handler for button i. The cancel button reports 0 and the further button
    // 1, and a delegate that has gone meanwhile is not called.
    auto tell = [alertRef, weak](int index) {
        return [alertRef, weak, index](tk::AlertAction *) {
            if (TNAlertViewDelegate *target = weak.get())
                target->clickedButtonAtIndex(alertRef.data(), index);
        };
    };
    alert->addAction(cancelTitle, tk::AlertAction::Style::Cancel, tell(0));
    if (otherTitle)
        alert->addAction(*otherTitle, tk::AlertAction::Style::Default, tell(1));
    // If presenting is refused, the alert is deleted here rather than left behind.
    if (!top->presentViewController(alert, true))
        delete alert;
}

void showAlert(TNAlertViewDelegate *delegate, const QString &title, const QString &message, const QString &cancelTitle,
               const QString *otherTitle)
{
    // Without a key window the alert is dropped, not queued.
    tk::Window *window = tk::Application::shared()->keyWindow();
    if (!window)
        return;
    // An alert or sheet already up is answered first: presented from it, this one would stand over it unanswered.
    tk::WeakRef<TNAlertViewDelegate> weak(delegate);
    // The further title is copied into an optional because the caller's pointer would not outlive
    // this call, while the closure runs later.
    const std::optional<QString> other = otherTitle ? std::optional<QString>(*otherTitle) : std::nullopt;
    // The closure holds the strings by value and the delegate only weakly, so it can run at any
    // later point when the window has no modal layer left.
    window->whenNoModalLayer(window, [window, weak, title, message, cancelTitle, other] {
        presentAlert(window, weak, title, message, cancelTitle, other);
    });
}
} // namespace

void TNUIUtils::alertFrom(TNAlertViewDelegate *delegate, const QString &title, const QString &message,
                          const QString &cancelTitle)
{
    // A null further title makes a one-button alert.
    showAlert(delegate, title, message, cancelTitle, nullptr);
}

void TNUIUtils::alertFrom(TNAlertViewDelegate *delegate, const QString &title, const QString &message,
                          const QString &cancelTitle, const QString &otherTitle)
{
    showAlert(delegate, title, message, cancelTitle, &otherTitle);
}

QWidget *TNUIUtils::superViewWithClass(const QMetaObject &cls, QWidget *child)
{
    if (!child)
        return nullptr;
    for (QWidget *view = child->parentWidget(); view; view = view->parentWidget()) {
        if (view->metaObject()->inherits(&cls))
            return view;
    }
    return nullptr;
}

QString TNUIUtils::photosAlbumDir()
{
    return QDir(fd::Files::homeDir()).filePath(QStringLiteral("Media/Saved Photos"));
}

void TNUIUtils::saveImageToPhotosAlbum(const QImage &image)
{
    // When the album can't be used, nothing is written and no message is shown.
    if (!isPhotosAlbumAccessible())
        return;
    bool saved = false;
    // A null picture, or an empty answer from makeDir, skips the write; saved then stays false, so
    // the failure message is still shown.
    if (!image.isNull() && !fd::Files::makeDir(photosAlbumDir()).isEmpty()) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // The PNG is encoded into memory first, so the bytes are complete before writeAtomically
        // is called.
        if (image.save(&buffer, "PNG")) {
            // A fresh name per picture: the album never loses an earlier one.
            static int counter = 0;
            const QString name = QStringLiteral("IMG_%1_%2.png")
                                     .arg(fd::Clock::msecsSinceEpoch())
                                     .arg(++counter);
            saved = fd::Files::writeAtomically(QDir(photosAlbumDir()).filePath(name), bytes);
        }
    }
    // The album answers after the write, never inside the call.
    // A message of the whole program: tied to the application object.
    fd::MainQueue::async(QCoreApplication::instance(), [saved] {
        if (saved)
            showSuccessMsg(QStringLiteral("保存成功"));
        else
            showErrorMsg(QStringLiteral("保存失败 :("));
    });
}

void TNUIUtils::navigationBarAppearance(tk::NavigationBar *navigationBar)
{
    // A null bar is ignored.
    if (navigationBar)
        navigationBar->setBackgroundImage(tk::Image::named(QStringLiteral("topbar.png")));
}

void TNUIUtils::handleException(const QVariantMap &response)
{
    const QVariant desc = response.value(QStringLiteral("desc"));
    // A response with no desc, or one that TNString::isEmpty rejects, gets the generic
    // busy-network text.
    if (TNString::isEmpty(desc))
        showErrorMsg(QStringLiteral("网络繁忙, 请稍候再试"));
    else
        showErrorMsg(desc.toString());
}

void TNUIUtils::drawSeparator(QPainter &painter, const QRectF &rect, const QColor &color, double offset)
{
    // The line is placed from the painter's origin, not from rect's top-left. Example: a 320 x 44
    // rect, offset 15 and hairline 0.5 give a line from x 15 that is 290 wide, at y 43.5.
    const qreal hairline = tk::Screen::hairline();
    // save and restore keep the pen and brush changes from reaching the caller's painter.
    painter.save();
    painter.fillRect(rect, Qt::white);
    QPen pen(color);
    pen.setWidthF(hairline);
    painter.setPen(pen);
    // With no brush, drawRect only strokes the outline of a hairline-high rectangle, which paints
    // as a single line.
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(offset, rect.height() - hairline, rect.width() - 2 * offset, hairline));
    painter.restore();
}

#include "moc_TNUIUtils.cpp"
