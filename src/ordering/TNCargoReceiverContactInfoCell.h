#pragma once
// The order's receiver as a row of the first order step (see TNCargoContactInfoCell).
#include "ordering/TNCargoReceiverContactInfoView.h"
#include "ordering/TNCargoContactInfoCell.h"

class TNCargoReceiverContactInfoCell : public TNCargoContactInfoCell
{
    Q_OBJECT
public:
    explicit TNCargoReceiverContactInfoCell(QWidget *parent = nullptr);

    TNCargoReceiverContactInfoView *contactInfoView() const
    {
        return static_cast<TNCargoReceiverContactInfoView *>(blockView());
    }
};
