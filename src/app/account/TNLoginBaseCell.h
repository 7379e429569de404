#pragma once
// The input row of the login and registration screens: a 50-point container inset 20 points from both sides,
// a white text field with an icon, and a one-pixel line along the container's bottom.
#include <QHBoxLayout>
#include <QPointer>

#include "app/account/TNLoginTextField.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/View.h"

class TNLoginBaseCell : public tk::TableViewCell, public tk::TextFieldDelegate
{
    Q_OBJECT
public:
    static constexpr int kSideInset = 20;
    static constexpr int kContainerHeight = 50;
    static constexpr int kFieldInset = 8;
    static QColor placeholderColor() { return QColor::fromRgb(0xCCC7F3); }
    static QColor lineColor() { return QColor::fromRgb(0xDDDDDD); }

    TNLoginBaseCell(Style style, const QString &reuseIdentifier, QWidget *parent = nullptr);
    explicit TNLoginBaseCell(QWidget *parent = nullptr) : TNLoginBaseCell(Style::Default, QString(), parent) {}

    tk::View *containerView() const { return m_containerView; }
    TNLoginTextField *valueTextField() const { return m_valueTextField; }
    tk::View *bottomLine() const { return m_bottomLine; }
    // Declared for rows that never show them.
    tk::ImageView *leftIconImageView();
    tk::ImageView *indicatorImageView();
    tk::View *leftView();

    void setPlaceHolder(const QString &text);

protected:
    // The row that holds the text field inside the container; subclasses add views beside the field.
    QHBoxLayout *fieldRow() const { return m_fieldRow; }

private:
    tk::View *m_containerView;
    TNLoginTextField *m_valueTextField;
    tk::View *m_bottomLine;
    QHBoxLayout *m_fieldRow;
    QPointer<tk::ImageView> m_leftIconImageView;
    QPointer<tk::ImageView> m_indicatorImageView;
    QPointer<tk::View> m_leftView;
};
