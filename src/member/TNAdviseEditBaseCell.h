#pragma once
// A feedback row: a grey title, a text field from 80 points in and a grey hint 80 points wide at the right.
#include <QPointer>

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h" // complete type for the cell's table pointer
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"

class TNAdviseEditBaseCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    explicit TNAdviseEditBaseCell(Style style = Style::Default,
                                  const QString &reuseIdentifier = QStringLiteral("TNAdviseEditBaseCell"),
                                  QWidget *parent = nullptr);

    tk::Label *titleLabel();
    tk::Label *descLabel();
    tk::TextField *textField();

private:
    QPointer<tk::Label> m_titleLabel;
    QPointer<tk::Label> m_descLabel;
    QPointer<tk::TextField> m_textField;
};
