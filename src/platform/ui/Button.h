#pragma once
// A button of the custom, system or contact-add type: title, title colour, picture and background picture per state
// (normal, highlighted, selected, disabled), with cap insets on the pictures; selected and enabled flags; tag; corner
// radius and border; touch-up-inside targets added and removed.
#include <QAbstractButton>
#include <QHash>
#include <QMetaObject>
#include <QPointer>
#include <functional>

#include "platform/ui/Image.h"
#include "platform/ui/ViewDecoration.h"

namespace tk {

class Button : public QAbstractButton
{
    Q_OBJECT
public:
    // ContactAdd: a round plus sign in the tint colour (a picture set for the state replaces it).
    enum class Type { Custom, System, ContactAdd };
    // States combine: Selected | Highlighted is a state of its own.
    enum State { Normal = 0, Highlighted = 1, Disabled = 2, Selected = 4 };

    explicit Button(QWidget *parent = nullptr) : Button(Type::Custom, parent) {}
    explicit Button(Type type, QWidget *parent = nullptr);

    Type buttonType() const { return m_type; }

    void setTitle(const QString &title, int state = Normal);
    // The title set for exactly that state, else the fallback the button shows for it.
    QString title(int state = Normal) const;
    QString currentTitle() const { return title(currentState()); }

    void setTitleColor(const QColor &color, int state = Normal);
    QColor titleColor(int state = Normal) const;
    QColor currentTitleColor() const { return titleColor(currentState()); }

    void setImage(const Image &image, int state = Normal);
    Image image(int state = Normal) const;
    Image currentImage() const { return image(currentState()); }

    void setBackgroundImage(const Image &image, int state = Normal);
    Image backgroundImage(int state = Normal) const;
    Image currentBackgroundImage() const { return backgroundImage(currentState()); }

    QFont titleFont() const { return font(); }
    void setTitleFont(const QFont &font);
    // Where picture and title sit across the button: Qt::AlignHCenter (the default), Qt::AlignLeft or
    // Qt::AlignRight.
    Qt::Alignment contentHorizontalAlignment() const { return m_contentAlignment; }
    void setContentHorizontalAlignment(Qt::Alignment alignment);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    bool isHighlighted() const { return isDown(); }
    int currentState() const;

    int tag() const;
    void setTag(int tag);

    QColor backgroundColor() const { return m_decoration.backgroundColor; }
    void setBackgroundColor(const QColor &color);
    qreal cornerRadius() const { return m_decoration.cornerRadius; }
    void setCornerRadius(qreal radius);
    qreal borderWidth() const { return m_decoration.borderWidth; }
    QColor borderColor() const { return m_decoration.borderColor; }
    void setBorder(qreal width, const QColor &color);

    // Touch-up-inside actions; `receiver` bounds the action's life and identifies it for removal.
    QMetaObject::Connection addTarget(QObject *receiver, std::function<void()> action);
    void removeTarget(QObject *receiver);
    void removeAllTargets();
    int targetCount() const { return m_targets.size(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void touchUpInside();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    template <typename T>
    T lookup(const QHash<int, T> &table, int state) const;
    // How a picture from `table` is drawn in `state` (see Button.cpp).
    int adjustment(const QHash<int, Image> &table, int state) const;

    Type m_type;
    bool m_selected = false;
    Qt::Alignment m_contentAlignment = Qt::AlignHCenter;
    QHash<int, QString> m_titles;
    QHash<int, QColor> m_titleColors;
    QHash<int, Image> m_images;
    QHash<int, Image> m_backgrounds;
    ViewDecoration m_decoration;
    QList<QPair<QPointer<QObject>, QMetaObject::Connection>> m_targets;
};

} // namespace tk
