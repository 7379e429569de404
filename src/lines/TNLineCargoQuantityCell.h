#pragma once
// The quantity row of the line search: heavy ("重货", tonnes) or light ("泡货", cubic metres) cargo and the
// whole-number quantity, from which the screen computes the estimate. Tells its delegate when the category
// changes or an edit ends; typing alone reports nothing.
#include <QList>
#include <QStringList>

#include "app/account/TNInputDoneAccessoryView.h"
#include "lines/TNLineCargoQuantityCellDelegate.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/WeakRef.h"

class TNLineCargoQuantityCell : public tk::TableViewCell,
                                public tk::TextFieldDelegate,
                                public TNInputDoneAccessoryViewDelegate
{
    Q_OBJECT
public:
    explicit TNLineCargoQuantityCell(QWidget *parent = nullptr);

    TNLineCargoQuantityCellDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(TNLineCargoQuantityCellDelegate *delegate) { m_delegate = delegate; }

    tk::View *containerView() const { return m_containerView; }
    tk::ImageView *iconImageView() const { return m_iconImageView; }
    tk::Label *typeLabel() const { return m_typeLabel; }
    tk::SegmentedControl *typeSegmentedControl() const { return m_typeSegmentedControl; }
    tk::TextField *textField() const { return m_textField; }
    tk::View *textFieldRightView() const { return m_textFieldRightView; }
    tk::Label *unitLabel() const { return m_unitLabel; }
    QStringList types() const { return m_types; }
    QList<qint64> codes() const { return m_codes; }

    // The leading whole number of the text (as a 32-bit int conversion reads it: blanks, a sign, digits,
    // clamped to the 32-bit range), without its sign: "12.7" gives 12, "-3" gives 3, "" gives 0.
    quint64 quantity() const;
    // The code of the chosen category: 0 heavy, 1 light.
    qint64 transportCategoryCode() const;
    static quint64 quantityOfText(const QString &text);

    // The segmented control's value-changed action: unit and placeholder of the category, then the report.
    void typeChanged(tk::SegmentedControl *sender);

    std::optional<bool> textFieldShouldReturn(tk::TextField *textField) override;
    void textFieldDidEndEditing(tk::TextField *textField) override;
    void didTouchUpCancelButton(tk::BarButtonItem *item) override;
    void didTouchUpDoneButton(tk::BarButtonItem *item) override;

private:
    void initView();

    tk::WeakRef<TNLineCargoQuantityCellDelegate> m_delegate;
    tk::View *m_containerView = nullptr;
    tk::ImageView *m_iconImageView = nullptr;
    tk::Label *m_typeLabel = nullptr;
    tk::SegmentedControl *m_typeSegmentedControl = nullptr;
    tk::TextField *m_textField = nullptr;
    tk::View *m_textFieldRightView = nullptr;
    tk::Label *m_unitLabel = nullptr;
    QStringList m_types;
    QList<qint64> m_codes;
};
