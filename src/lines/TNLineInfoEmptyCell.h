#pragma once
// Row 0 of the line search while no line is shown: the manual-quote panel, 100 points high on the bar picture.
#include "lines/TNLineSearchEmptyView.h"
#include "platform/ui/TableViewCell.h"

class TNLineInfoEmptyCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kHeight = 100;
    explicit TNLineInfoEmptyCell(QWidget *parent = nullptr);

    TNLineSearchEmptyView *emptyView() const { return m_emptyView; }

private:
    TNLineSearchEmptyView *m_emptyView = nullptr;
};
