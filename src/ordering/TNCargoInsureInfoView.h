#pragma once
// The insurance details of the last order step: the cargo value in whole yuan, the premium with the premium rate,
// the agreement line (always checked) and the insurer's terms. The premium is shown when the value field ends
// editing while insurance is chosen: value × rate in single precision, truncated to whole yuan (64-bit, clamped).
// The rate label is made once, from the rate configured when the view is built.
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

    tk::Label *cargoValueLabel() const { return m_cargoValueLabel; }
    tk::TextField *cargoValueTextField() const { return m_cargoValueTextField; }
    tk::Label *insureValueLabel() const { return m_insureValueLabel; }
    tk::Label *insureScaleLabel() const { return m_insureScaleLabel; }
    tk::TextField *insureValueTextField() const { return m_insureValueTextField; }
    tk::Button *agreeInsureCheckButton() const { return m_agreeInsureCheckButton; }
    tk::Label *agreeInsureLabel() const { return m_agreeInsureLabel; }
    tk::Label *insureTermLabel() const { return m_insureTermLabel; }
    tk::Button *insureTermButton() const { return m_insureTermButton; }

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
    tk::Label *m_cargoValueLabel = nullptr;
    tk::TextField *m_cargoValueTextField = nullptr;
    tk::Label *m_insureValueLabel = nullptr;
    tk::Label *m_insureScaleLabel = nullptr;
    tk::TextField *m_insureValueTextField = nullptr;
    tk::Button *m_agreeInsureCheckButton = nullptr;
    tk::Label *m_agreeInsureLabel = nullptr;
    tk::Label *m_insureTermLabel = nullptr;
    tk::Button *m_insureTermButton = nullptr;
};
