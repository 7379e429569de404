#pragma once
// A row that is only a 0.5-point grey line, listed by class name between rows.
#include "platform/ui/LineView.h"
#include "platform/ui/TableViewCell.h"

class TNSeparatorLineCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    static constexpr qreal kLineHeight = 0.5;

    TNSeparatorLineCell(Style style, const QString &reuseIdentifier, QWidget *parent = nullptr);
    explicit TNSeparatorLineCell(QWidget *parent = nullptr) : TNSeparatorLineCell(Style::Default, QString(), parent) {}

    tk::LineView *lineView() const { return m_lineView; }

protected:
    void initView();

private:
    tk::LineView *m_lineView = nullptr;
};
