#pragma once
// A form row: a grey title on the left and a segmented control from 80 points in. The subclass or screen adds
// the segments.
#include "platform/ui/SegmentedControl.h"
#include "ui/TNTitleControlCell.h"

class TNSegmentedControlCell : public TNTitleControlCell
{
    Q_OBJECT
public:
    static constexpr int kTitleLeft = 8;
    static constexpr int kControlLeft = 80;
    static constexpr int kControlRight = 50;

    TNSegmentedControlCell(Style style, const QString &reuseIdentifier, QWidget *parent = nullptr);
    explicit TNSegmentedControlCell(QWidget *parent = nullptr) : TNSegmentedControlCell(Style::Default, QString(), parent) {}

    tk::SegmentedControl *valueSegmentedControl() const { return m_valueSegmentedControl; }

private:
    tk::SegmentedControl *m_valueSegmentedControl;
};
