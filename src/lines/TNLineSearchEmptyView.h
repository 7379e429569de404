#pragma once
// The result panel while no line is found: "人工报价" over the customer-service hotline, on the cost picture.
// The hotline is read once, when its label is made.
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class TNLineSearchEmptyView : public tk::View
{
    Q_OBJECT
public:
    explicit TNLineSearchEmptyView(const QRect &frame = QRect(), QWidget *parent = nullptr);

    tk::ImageView *amountBackgroundImageView() const { return m_amountBackgroundImageView; }
    tk::Label *amountLabel() const { return m_amountLabel; }
    tk::Label *amountTitleLabel() const { return m_amountTitleLabel; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void initView();
    void layoutViews();

    tk::ImageView *m_amountBackgroundImageView = nullptr;
    tk::Label *m_amountLabel = nullptr;
    tk::Label *m_amountTitleLabel = nullptr;
};
