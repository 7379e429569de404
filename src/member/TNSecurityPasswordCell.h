#pragma once
// The account-security row "登录密码" with the hint "修改" at the right; a tap opens the password change.
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class TNSecurityPasswordCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    explicit TNSecurityPasswordCell(QWidget *parent = nullptr);

    tk::Label *titleLabel() const { return m_titleLabel; }
    tk::Label *descLabel() const { return m_descLabel; }

private:
    tk::Label *m_titleLabel = nullptr;
    tk::Label *m_descLabel = nullptr;
};
