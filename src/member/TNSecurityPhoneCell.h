#pragma once
// The account-security row "已绑定手机": the member's phone, masked, read once when the row is made.
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class TNSecurityPhoneCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    explicit TNSecurityPhoneCell(QWidget *parent = nullptr);

    tk::Label *titleLabel() const { return m_titleLabel; }
    tk::Label *phoneLabel() const { return m_phoneLabel; }

private:
    tk::Label *m_titleLabel = nullptr;
    tk::Label *m_phoneLabel = nullptr;
};
