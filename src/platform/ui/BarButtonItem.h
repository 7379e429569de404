#pragma once
// An item of a navigation bar or toolbar: a title, a picture or a custom view, with touch actions.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "platform/ui/Image.h"

namespace tk {

class BarButtonItem : public QObject
{
    Q_OBJECT
public:
    enum class Style { Plain, Bordered, Done };

    explicit BarButtonItem(const QString &title, QObject *parent = nullptr);
    explicit BarButtonItem(const Image &image, QObject *parent = nullptr);
    // The item owns the custom view (an empty QWidget is an "empty" item, e.g. to suppress the back button).
    explicit BarButtonItem(QWidget *customView, QObject *parent = nullptr);
    ~BarButtonItem() override;

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    Image image() const { return m_image; }
    void setImage(const Image &image);
    QWidget *customView() const { return m_customView; }
    Style style() const { return m_style; }
    void setStyle(Style style);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    QColor tintColor() const { return m_tint; }
    void setTintColor(const QColor &color);

    // Runs `action` on each tap while `receiver` lives.
    void addTarget(QObject *receiver, std::function<void()> action);
    // Taps the item (what the bar's button does).
    void trigger();

signals:
    void triggered();
    void changed();

private:
    QString m_title;
    Image m_image;
    QPointer<QWidget> m_customView;
    Style m_style = Style::Plain;
    bool m_enabled = true;
    int m_tag = 0;
    QColor m_tint;
};

} // namespace tk
