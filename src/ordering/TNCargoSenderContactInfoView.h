#pragma once
// The sender's block: "发货信息", its captions, and buttons tagged 1.
#include "ordering/TNCargoContactInfoBaseView.h"

class TNCargoSenderContactInfoView : public TNCargoContactInfoBaseView
{
    Q_OBJECT
public:
    static constexpr int kTag = 1;
    explicit TNCargoSenderContactInfoView(QWidget *parent = nullptr);

protected:
    void configView() override;
};
