/*
 * A collection-view cell that holds a TNHomeHotLineView and a separate line view, and keeps the
 * TNLineVo it was last given. The strip's data source sets its hot line and title for each item.
 */
#pragma once
// One card of the hot-line strip, with a thin vertical line at its left.
#include <memory>

#include "lines/TNHomeHotLineView.h"
#include "platform/ui/CollectionViewCell.h"

class TNHomeHotLineItemCell : public tk::CollectionViewCell
{
    Q_OBJECT
public:
    static constexpr qreal kLineWidth = 0.5;

    explicit TNHomeHotLineItemCell(QWidget *parent = nullptr);

    TNHomeHotLineView *hotLineView() const { return m_hotLineView; }
    tk::View *separateLineView() const { return m_separateLineView; }
    std::shared_ptr<TNLineVo> lineVo() const { return m_lineVo; }
    void setLineVo(const std::shared_ptr<TNLineVo> &lineVo);
    void setTitle(const QString &title);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    TNHomeHotLineView *m_hotLineView;
    tk::View *m_separateLineView;
    // The last hot line handed to setLineVo; it is shared with the caller, not copied.
    std::shared_ptr<TNLineVo> m_lineVo;
};
