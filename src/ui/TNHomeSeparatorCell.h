#pragma once
// A light grey 8-point gap between groups of rows, with a hairline at its top and bottom.
#include "platform/ui/LineView.h"
#include "platform/ui/TableViewCell.h"

class TNHomeSeparatorCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kGap = 8;

    TNHomeSeparatorCell(Style style, const QString &reuseIdentifier, QWidget *parent = nullptr);
    explicit TNHomeSeparatorCell(QWidget *parent = nullptr) : TNHomeSeparatorCell(Style::Default, QString(), parent) {}

    tk::LineView *topView() const { return m_topView; }
    tk::LineView *bottomView() const { return m_bottomView; }

protected:
    void initView();

private:
    tk::LineView *m_topView = nullptr;
    tk::LineView *m_bottomView = nullptr;
};
