#pragma once
// The feedback row for the comment itself: a multi-line text, 100 points high, placeholder "把您想说的告诉我们".
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextView.h"

class TNAdviseEditContentCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kTextHeight = 100;

    explicit TNAdviseEditContentCell(QWidget *parent = nullptr);

    tk::TextView *textView() const { return m_textView; }

private:
    tk::TextView *m_textView = nullptr;
};
