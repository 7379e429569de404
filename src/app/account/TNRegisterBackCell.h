#pragma once
// A "已有帐号登录" row (button tag 2) that takes the registration screen back; no row list holds it.
#include "ui/TNSubmitButtonCell.h"

class TNRegisterBackCell : public TNSubmitButtonCell
{
    Q_OBJECT
public:
    static constexpr int kTag = 2;

    explicit TNRegisterBackCell(QWidget *parent = nullptr);
};
