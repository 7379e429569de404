#pragma once
// The lower row of the valuation detail: who rated and when, the comment, and the pictures as 60-point
// thumbnails in a horizontal strip; a tap on a thumbnail pushes the full-screen preview of its picture.
#include <QList>
#include <QVariantList>
#include <memory>

#include "model/TNOrderValuation.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollStrip.h"
#include "platform/ui/TableViewCell.h"

class TNValuationContentCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kMargin = 8;
    static constexpr int kStripHeight = 80;
    static constexpr int kThumbnail = 60;

    explicit TNValuationContentCell(QWidget *parent = nullptr);

    tk::Label *nameLabel() const { return m_nameLabel; }
    tk::Label *createTimeLabel() const { return m_createTimeLabel; }
    tk::Label *contentLabel() const { return m_contentLabel; }
    tk::ScrollStrip *scrollView() const { return m_scrollView; }
    // The thumbnails, tag = index.
    QList<tk::ImageView *> photoViews() const;

    // Pictures, time ("yyyy-MM-dd HH:mm:ss"), comment (trimmed) and name of the valuation.
    void setValuation(const std::shared_ptr<TNOrderValuation> &valuation);
    QVariantList photos() const { return m_photos; }
    void setPhotos(const QVariantList &photos);

    // Thumbnail i: the preview of picture i on the showing screen's stack.
    void didTapImage(tk::ImageView *imageView);

private:
    tk::Label *m_nameLabel = nullptr;
    tk::Label *m_createTimeLabel = nullptr;
    tk::Label *m_contentLabel = nullptr;
    tk::ScrollStrip *m_scrollView = nullptr;
    QVariantList m_photos;
};
