#pragma once
// The home's price note: a grey explanation and the customer-service hotline in red, from the remote
// configuration; it renders again whenever "tarn_tel_hotline" changes.
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class TNHomeDescriptionCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kTop = 30;
    static constexpr int kBottom = 8;

    explicit TNHomeDescriptionCell(QWidget *parent = nullptr);
    ~TNHomeDescriptionCell() override;

    tk::Label *descLabel() const { return m_descLabel; }
    // The note's HTML with the hotline the configuration answers now (escaped).
    static QString desc();
    // Shows a fresh note; the notification's value is not used, the configuration is read again.
    void renderTel();

private:
    tk::Label *m_descLabel;
};
