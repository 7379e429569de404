#pragma once
// A button of an alert or action sheet: title, style (default, cancel, destructive) and a handler.
#include <QObject>
#include <functional>

namespace tk {

class AlertAction : public QObject
{
    Q_OBJECT
public:
    enum class Style { Default, Cancel, Destructive };
    using Handler = std::function<void(AlertAction *)>;

    AlertAction(const QString &title, Style style, Handler handler = {}, QObject *parent = nullptr);

    QString title() const { return m_title; }
    Style style() const { return m_style; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // Runs the handler (the alert has gone by then).
    void run();

signals:
    void changed();

private:
    QString m_title;
    Style m_style;
    Handler m_handler;
    bool m_enabled = true;
};

} // namespace tk
