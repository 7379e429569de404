#pragma once
// A row of the cargo edit form: a grey title, a text field from 100 points in, and a bottom line; 44 high.
// The form binds its entry to the text field.
#include "platform/ui/LineView.h"
#include "platform/ui/TextField.h"
#include "ui/TNTitleControlCell.h"

class TNCargoEditBaseCell : public TNTitleControlCell
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 44;
    static constexpr int kFieldLeft = 100;

    explicit TNCargoEditBaseCell(QWidget *parent = nullptr);

    tk::TextField *valueTextField() const { return m_valueTextField; }
    tk::LineView *bottomLine() const { return m_bottomLine; }

protected:
    // A grey unit label for the field's right view, always shown ("件", "吨", "立方").
    static tk::Label *makeUnitLabel(const QString &text);

private:
    tk::TextField *m_valueTextField = nullptr;
    tk::LineView *m_bottomLine = nullptr;
};
