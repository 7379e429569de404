#pragma once
// The comment row of the valuation form: "评价内容" and a plain multi-line field, 100 points high, without
// placeholder or length limit.
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextView.h"

class TNValuationContentEditCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kMargin = 8;
    static constexpr int kTextHeight = 100;

    explicit TNValuationContentEditCell(QWidget *parent = nullptr);

    tk::Label *titleLabel() const { return m_titleLabel; }
    tk::TextView *textView() const { return m_textView; }

private:
    tk::Label *m_titleLabel = nullptr;
    tk::TextView *m_textView = nullptr;
};
