#pragma once
// Row 0 of the line search while a result is shown: the line's figures (TNLineSearchHeaderView), 180 points
// high on the bar picture.
#include "lines/TNLineSearchHeaderView.h"
#include "platform/ui/TableViewCell.h"

class TNLineInfoCell2 : public tk::TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kHeight = 180;
    explicit TNLineInfoCell2(QWidget *parent = nullptr);

    tk::View *containerView() const { return m_containerView; }
    TNLineSearchHeaderView *headerView() const { return m_headerView; }
    void updateViewWithData(const TNLineSearchResponse *data);

private:
    void initView();

    tk::View *m_containerView = nullptr;
    TNLineSearchHeaderView *m_headerView = nullptr;
};
