#pragma once
// The picture row of the valuation form: the order flow's photo strip titled "发表图片". The uploaded addresses
// stay in the row's own list (photos()), which the form reads when it sends.
#include "ui/TNCargoPhotoUploadCell.h"

class TNValuationPhotoUploadCell : public TNCargoPhotoUploadCell
{
    Q_OBJECT
public:
    explicit TNValuationPhotoUploadCell(QWidget *parent = nullptr);
};
