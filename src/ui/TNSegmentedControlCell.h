#pragma once
// A form row: a grey title on the left and a segmented control from 80 points in. The subclass or screen adds
// the segments.
#include <QPointer>

#include "platform/ui/Label.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TableView.h" // complete type for the cell's table pointer
#include "platform/ui/TableViewCell.h"

class TNSegmentedControlCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kTitleLeft = 8;
    static constexpr int kControlLeft = 80;
    static constexpr int kControlRight = 50;

    explicit TNSegmentedControlCell(Style style = Style::Default,
                                    const QString &reuseIdentifier = QStringLiteral("TNSegmentedControlCell"),
                                    QWidget *parent = nullptr);

    tk::Label *titleLabel();
    tk::SegmentedControl *valueSegmentedControl();

protected:
    void initView();

private:
    QPointer<tk::Label> m_titleLabel;
    QPointer<tk::SegmentedControl> m_valueSegmentedControl;
};
