#pragma once
// Both result panels in one row, 180 points high with figures and 100 with the manual-quote panel. No screen
// lists it.
#include "lines/TNLineSearchEmptyView.h"
#include "lines/TNLineSearchHeaderView.h"
#include "platform/ui/TableViewCell.h"

class TNLineInfoCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    explicit TNLineInfoCell(QWidget *parent = nullptr);

    tk::View *containerView() const { return m_containerView; }
    TNLineSearchHeaderView *headerView() const { return m_headerView; }
    TNLineSearchEmptyView *emptyView() const { return m_emptyView; }
    // With a result: the figures; without: the manual-quote panel.
    void updateViewWithData(const TNLineSearchResponse *data);

private:
    void initView();
    void updateConstraints();

    tk::View *m_containerView = nullptr;
    TNLineSearchHeaderView *m_headerView = nullptr;
    TNLineSearchEmptyView *m_emptyView = nullptr;
};
