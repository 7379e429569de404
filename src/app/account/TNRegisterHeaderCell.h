/*
 * Positions come from the constants below, not from a layout: place() follows each resize, and
 * preferredHeight gives the height at which the logo's top falls on kLogoTop.
 */
#pragma once
// The top row of the registration screen: the small logo beside "欢迎加入云驼物流".
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"

class TNRegisterHeaderCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kLogoTop = 88;
    static constexpr int kLabelBottom = 30;
    // Moves the label's centre right of the row's middle, leaving room for the logo on its left.
    static constexpr int kLabelCentreOffset = 30;
    static constexpr int kLogoToLabel = 8;

    explicit TNRegisterHeaderCell(QWidget *parent = nullptr);

    tk::View *containerView() const { return m_containerView; }
    tk::ImageView *logoImageView() const { return m_logoImageView; }
    tk::Label *welcomeLabel() const { return m_welcomeLabel; }
    // Made but not placed.
    tk::Label *titleLabel() const { return m_titleLabel; }

    int preferredHeight(int width) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    tk::View *m_containerView;
    tk::ImageView *m_logoImageView;
    tk::Label *m_welcomeLabel;
    tk::Label *m_titleLabel;
};
