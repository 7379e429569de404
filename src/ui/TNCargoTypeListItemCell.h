#pragma once
// One cargo type in the cargo-type picker: its name in grey 14-point text over a one-pixel bottom line.
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"

class TNCargoTypeListItemCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    explicit TNCargoTypeListItemCell(QWidget *parent = nullptr);

    // Grey 221 in each channel, one device pixel high, along the bottom.
    tk::View *bottomLine() const { return m_bottomLine; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Pinned to the bottom, left and right of the content view.
    void placeBottomLine();

    tk::View *m_bottomLine;
};
