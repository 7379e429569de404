#pragma once
// The remark row of the last order step; forwards to its view.
#include <QPointer>

#include "ordering/TNCargoOrderRemarkView.h"
#include "platform/ui/TableView.h" // complete type for the cell's table pointer
#include "platform/ui/TableViewCell.h"

class TNCargoOrderRemarkCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    explicit TNCargoOrderRemarkCell(Style style = Style::Default,
                                    const QString &reuseIdentifier = QStringLiteral("TNCargoOrderRemarkCell"),
                                    QWidget *parent = nullptr);

    TNCargoOrderRemarkView *remarkView();

    QString remark() { return remarkView()->remark(); }
    void setRemark(const QString &remark) { remarkView()->setRemark(remark); }

private:
    QPointer<TNCargoOrderRemarkView> m_remarkView;
};
