#pragma once
// The receiver's block: "收货信息", its captions, and buttons tagged 2.
#include "ordering/TNCargoContactInfoBaseView.h"

class TNCargoReceiverContactInfoView : public TNCargoContactInfoBaseView
{
    Q_OBJECT
public:
    static constexpr int kTag = 2;
    explicit TNCargoReceiverContactInfoView(QWidget *parent = nullptr);

protected:
    void configView() override;
};
