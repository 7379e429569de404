#pragma once
// The "注册" row of the registration screen (button tag 1).
#include "ui/TNSubmitButtonCell.h"

class TNRegisterButtonCell : public TNSubmitButtonCell
{
    Q_OBJECT
public:
    static constexpr int kTag = 1;

    explicit TNRegisterButtonCell(QWidget *parent = nullptr);
};
