#pragma once
// The insurance details row of the last order step; forwards to its view.
#include "ordering/TNCargoInsureInfoView.h"
#include "ui/TNHostCell.h"

class TNCargoInsureInfoCell : public TNHostCell<TNCargoInsureInfoView>
{
    Q_OBJECT
public:
    explicit TNCargoInsureInfoCell(QWidget *parent = nullptr)
        : TNHostCell(QStringLiteral("insureInfoView"), {8, 0, 8, 0}, parent) {}

    TNCargoInsureInfoView *insureInfoView() const { return hostedView(); }

    void setInsureEnabled(bool enabled) { insureInfoView()->setInsureEnabled(enabled); }
    qint64 cargoValue() { return insureInfoView()->cargoValue(); }
};
