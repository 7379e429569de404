#pragma once
// An account-security row, 44 points high: a grey 14-point title 8 points from the left and a 14-point value,
// either at the right edge or 8 points after the title; a bottom line, no selection highlight.
#include <QColor>

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class TNSecurityBaseCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    tk::Label *titleLabel() const { return m_titleLabel; }
    tk::Label *valueLabel() const { return m_valueLabel; }

protected:
    enum class ValuePlace { AtRight, AfterTitle };
    // The value is named `valueName` for tests.
    TNSecurityBaseCell(const QString &title, const QString &valueName, const QColor &valueColor, ValuePlace place,
                       QWidget *parent);

private:
    tk::Label *m_titleLabel;
    tk::Label *m_valueLabel;
};
