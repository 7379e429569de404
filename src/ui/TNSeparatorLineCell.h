#pragma once
// A row that is only a 0.5-point grey line, listed by class name between rows.
#include "platform/ui/LineView.h"
#include "platform/ui/TableView.h" // complete type for the cell's table pointer
#include "platform/ui/TableViewCell.h"

class TNSeparatorLineCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    static constexpr qreal kLineHeight = 0.5;

    explicit TNSeparatorLineCell(Style style = Style::Default,
                                 const QString &reuseIdentifier = QStringLiteral("TNSeparatorLineCell"),
                                 QWidget *parent = nullptr);

    tk::LineView *lineView() const { return m_lineView; }

protected:
    void initView();

private:
    tk::LineView *m_lineView = nullptr;
};
