#pragma once
// The contact editor's company name row.
#include "ui/TNTextFieldCell.h"

class TNContactCompanyCell : public TNTextFieldCell
{
    Q_OBJECT
public:
    explicit TNContactCompanyCell(QWidget *parent = nullptr);
};
