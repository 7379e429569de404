#pragma once
// "备注" with a one-line remark field; the return key (done) closes the keyboard. No length limit.
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/View.h"

class TNCargoOrderRemarkView : public tk::View, public tk::TextFieldDelegate
{
    Q_OBJECT
public:
    static constexpr int kHeight = 90;

    explicit TNCargoOrderRemarkView(QWidget *parent = nullptr);

    tk::Label *titleLabel() const { return m_titleLabel; }
    tk::TextField *remarkTextField() const { return m_remarkTextField; }

    // The field's text; "" (not a null text) when nothing was typed.
    QString remark() const;
    // A missing text empties the field.
    void setRemark(const QString &remark);

    std::optional<bool> textFieldShouldReturn(tk::TextField *textField) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutParts();

    tk::Label *m_titleLabel = nullptr;
    tk::TextField *m_remarkTextField = nullptr;
};
