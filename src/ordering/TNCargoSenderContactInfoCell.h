#pragma once
// The order's sender as a row of the first order step (see TNCargoContactInfoCell).
#include "ordering/TNCargoSenderContactInfoView.h"
#include "ordering/TNCargoContactInfoCell.h"

class TNCargoSenderContactInfoCell : public TNCargoContactInfoCell
{
    Q_OBJECT
public:
    explicit TNCargoSenderContactInfoCell(QWidget *parent = nullptr);

    TNCargoSenderContactInfoView *contactInfoView() const
    {
        return static_cast<TNCargoSenderContactInfoView *>(blockView());
    }
};
