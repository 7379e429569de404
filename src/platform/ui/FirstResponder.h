#pragma once
// The one widget that holds the keyboard, as plain state (see Responder).
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace tk {

class FirstResponder : public QObject
{
    Q_OBJECT
public:
    static FirstResponder *instance();

    static QWidget *current();
    // Called by a Responder once it has decided to become first responder: the previous one must have resigned.
    static void setCurrent(QWidget *widget);
    // Called by a Responder as it resigns; nothing when it is not the current one.
    static void clear(QWidget *widget);
    // Asks the current responder to resign; answers whether none is left.
    static bool resignCurrent();
    // Makes the current responder resign when it lies inside `root` (root included); "end editing" of a view.
    static bool endEditing(QWidget *root);

signals:
    void changed(QWidget *current, QWidget *previous);

private:
    QPointer<QWidget> m_current;
};

} // namespace tk
