#pragma once
// The older two-card hot-line row: the first hot line on the left (titled "特价线路"), the second (or the first
// again) on the right, a hairline between them. The home knows its identifier but never lists it.
#include <QList>
#include <memory>

#include "lines/TNHomeHotLineCellDelegate.h"
#include "lines/TNHomeHotLineView.h"
#include "model/TNLineVo.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/WeakRef.h"

class TNHomeHotLineCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    explicit TNHomeHotLineCell(QWidget *parent = nullptr);

    TNHomeHotLineView *leftView() const { return m_leftView; }
    TNHomeHotLineView *rightView() const { return m_rightView; }
    tk::View *middleLineView() const { return m_middleLineView; }

    QList<std::shared_ptr<TNLineVo>> hotLineVos() const { return m_hotLineVos; }
    void setHotLineVos(const QList<std::shared_ptr<TNLineVo>> &hotLineVos);

    TNHomeHotLineCellDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(TNHomeHotLineCellDelegate *delegate) { m_delegate = delegate; }

    // A tap on a card: the hot line at the card's tag.
    void didTapLineView(TNHomeHotLineView *view);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TNHomeHotLineView *m_leftView = nullptr;
    TNHomeHotLineView *m_rightView = nullptr;
    tk::View *m_middleLineView = nullptr;
    QList<std::shared_ptr<TNLineVo>> m_hotLineVos;
    tk::WeakRef<TNHomeHotLineCellDelegate> m_delegate;
};
