#pragma once
// The order detail's remark row: "备注: " and the remark, trimmed, in at most two lines.
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class TNCargoRemarkCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kRemarkLeft = 50;

    explicit TNCargoRemarkCell(QWidget *parent = nullptr);

    void setRemark(const QString &remark);

    tk::Label *titleLabel() const { return m_titleLabel; }
    tk::Label *remarkLabel() const { return m_remarkLabel; }

private:
    tk::Label *m_titleLabel = nullptr;
    tk::Label *m_remarkLabel = nullptr;
};
