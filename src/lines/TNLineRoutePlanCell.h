#pragma once
// A table row with a 300-point map of the driving route between two places (TNLineRoutePlanView). No screen
// lists it yet.
#include "lines/TNLineRoutePlanView.h"
#include "platform/ui/TableViewCell.h"

class TNLineRoutePlanCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kHeight = 300;
    explicit TNLineRoutePlanCell(QWidget *parent = nullptr);

    tk::View *containerView();
    TNLineRoutePlanView *routePlanView();
    void searchRoutePlanningDrive(const TNLocation *startLocation, const TNLocation *endLocation);

private:
    void initView();

    tk::View *m_containerView = nullptr;
    TNLineRoutePlanView *m_routePlanView = nullptr;
};
