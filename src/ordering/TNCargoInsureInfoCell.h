#pragma once
// The insurance details row of the last order step; forwards to its view.
#include <QPointer>

#include "ordering/TNCargoInsureInfoView.h"
#include "platform/ui/TableView.h" // complete type for the cell's table pointer
#include "platform/ui/TableViewCell.h"

class TNCargoInsureInfoCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    explicit TNCargoInsureInfoCell(Style style = Style::Default,
                                   const QString &reuseIdentifier = QStringLiteral("TNCargoInsureInfoCell"),
                                   QWidget *parent = nullptr);

    TNCargoInsureInfoView *insureInfoView();

    void setInsureEnabled(bool enabled) { insureInfoView()->setInsureEnabled(enabled); }
    qint64 cargoValue() { return insureInfoView()->cargoValue(); }

private:
    QPointer<TNCargoInsureInfoView> m_insureInfoView;
};
