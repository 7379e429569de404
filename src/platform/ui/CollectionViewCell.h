#pragma once
// One item of a collection view; subclasses add their views to contentView().
#include "platform/ui/IndexPath.h"
#include "platform/ui/View.h"

namespace tk {

class CollectionViewCell : public View
{
    Q_OBJECT
public:
    explicit CollectionViewCell(QWidget *parent = nullptr);

    QString reuseIdentifier() const { return m_reuseIdentifier; }
    IndexPath indexPath() const { return m_indexPath; }
    // Subviews go here; it fills the cell.
    View *contentView() const { return m_contentView; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected) { m_selected = selected; }

    // Called when the cell is handed out again for another item.
    virtual void prepareForReuse() {}

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class CollectionView;
    QString m_reuseIdentifier;
    IndexPath m_indexPath;
    View *m_contentView;
    bool m_selected = false;
};

} // namespace tk
