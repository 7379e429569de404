#pragma once
// The "发表评价" row of the valuation form.
#include "ui/TNSubmitButtonCell.h"

class TNValuationSubmitCell : public TNSubmitButtonCell
{
    Q_OBJECT
public:
    explicit TNValuationSubmitCell(Style style = Style::Default,
                                   const QString &reuseIdentifier = QStringLiteral("TNValuationSubmitCell"),
                                   QWidget *parent = nullptr);
};
