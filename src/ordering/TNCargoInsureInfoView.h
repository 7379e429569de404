#pragma once
// The insurance details of the last order step: the cargo value in whole yuan, the premium with the premium rate,
// the agreement line (always checked) and the insurer's terms. The premium is shown when the value field ends
// editing while insurance is chosen: value × rate in single precision, truncated to whole yuan (64-bit, clamped).
// The rate label is made once, from the rate configured when the view is built.
#include <QPointer>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/View.h"

class TNCargoInsureInfoView : public tk::View, public tk::TextFieldDelegate
{
    Q_OBJECT
public:
    static constexpr int kHeight = 180;

    explicit TNCargoInsureInfoView(QWidget *parent = nullptr);

    bool insureEnabled() const { return m_insureEnabled; }
    // false also empties the premium; true shows it again only at the next end of editing of the value.
    void setInsureEnabled(bool enabled);

    // The integer value of the value field's text (0 when empty or not a number).
    qint64 cargoValue() const;

    tk::Label *cargoValueLabel();
    tk::TextField *cargoValueTextField();
    tk::Label *insureValueLabel();
    tk::Label *insureScaleLabel();
    tk::TextField *insureValueTextField();
    tk::Button *agreeInsureCheckButton();
    tk::Label *agreeInsureLabel();
    tk::Label *insureTermLabel();
    tk::Button *insureTermButton();

    void textFieldDidEndEditing(tk::TextField *textField) override;

    // The leading whole number of a text as a 64-bit integer: blanks, a sign and digits, stopping at anything
    // else; 0 when there is none; clamped to the 64-bit range.
    static qint64 integerValue(const QString &text);
    // The configured premium rate in single precision (0.0005 unless the remote configuration says otherwise).
    static float insureScale();
    // value × rate in single precision, truncated toward zero; clamped to the 64-bit range, 0 for no number.
    static qint64 premium(qint64 value, float rate);
    // "(费率0.05%)" for the rate 0.0005.
    static QString rateText(float rate);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    tk::Label *makeLabel(const QString &name, const QString &text);
    tk::Label *makeUnitLabel();
    tk::TextField *makeField(const QString &name);
    void layoutParts();

    bool m_insureEnabled = true;
    QPointer<tk::Label> m_cargoValueLabel;
    QPointer<tk::TextField> m_cargoValueTextField;
    QPointer<tk::Label> m_insureValueLabel;
    QPointer<tk::Label> m_insureScaleLabel;
    QPointer<tk::TextField> m_insureValueTextField;
    QPointer<tk::Button> m_agreeInsureCheckButton;
    QPointer<tk::Label> m_agreeInsureLabel;
    QPointer<tk::Label> m_insureTermLabel;
    QPointer<tk::Button> m_insureTermButton;
};
