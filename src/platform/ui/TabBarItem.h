/*
 * Declares the value object a controller hands to the tab bar: a title, a normal and a selected
 * picture, an integer tag and badge text. Every setter reports through changed, so a bar holding
 * the item repaints without being told.
 */
#pragma once
// A view controller's item in the tab bar: title, picture, selected picture, tag and badge.
#include <QObject>

#include "platform/ui/Image.h"

namespace tk {

class TabBarItem : public QObject
{
    Q_OBJECT
public:
    explicit TabBarItem(QObject *parent = nullptr);
    TabBarItem(const QString &title, const Image &image, const Image &selectedImage, int tag = 0,
               QObject *parent = nullptr);

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    Image image() const { return m_image; }
    void setImage(const Image &image);
    Image selectedImage() const { return m_selectedImage; }
    void setSelectedImage(const Image &image);
    int tag() const { return m_tag; }
    void setTag(int tag);
    QString badgeValue() const { return m_badge; }
    void setBadgeValue(const QString &badge);

signals:
    // Carries no detail of what changed; listeners read everything again.
    void changed();

private:
    QString m_title;
    Image m_image;
    Image m_selectedImage;
    int m_tag = 0;
    QString m_badge;
};

} // namespace tk
