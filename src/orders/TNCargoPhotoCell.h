#pragma once
// The order detail's cargo pictures: "货物图片: " and a strip of 60-point thumbnails, loaded by address, that scrolls
// sideways when they are wider than the row; a tap on one hands its address to the delegate.
#include <QStringList>

#include "orders/TNCargoPhotoCellDelegate.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollStrip.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/WeakRef.h"

class TNCargoPhotoCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kThumbnailSize = 60;
    static constexpr int kStripHeight = 80;

    explicit TNCargoPhotoCell(QWidget *parent = nullptr);

    // Shows one thumbnail per address, in order, in place of those shown before.
    void setPhotos(const QStringList &photos);
    QStringList photos() const { return m_photos; }
    TNCargoPhotoCellDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(TNCargoPhotoCellDelegate *delegate) { m_delegate = delegate; }

    // A thumbnail was tapped: its tag is its index in photos().
    void didTapImage(tk::ImageView *imageView);

    tk::Label *titleLabel() const { return m_titleLabel; }
    tk::ScrollStrip *scrollView() const { return m_scrollView; }
    QList<tk::ImageView *> thumbnails() const;

private:
    QStringList m_photos;
    tk::WeakRef<TNCargoPhotoCellDelegate> m_delegate;
    tk::Label *m_titleLabel = nullptr;
    tk::ScrollStrip *m_scrollView = nullptr;
};
