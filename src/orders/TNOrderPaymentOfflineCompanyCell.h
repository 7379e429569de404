#pragma once
// The company's bank account for an offline transfer: "公司银行账户", the company name, the bank branch, the
// account number and the bank's routing number. The bank data are settings (TARN_COMPANY_BANK_NAME,
// TARN_COMPANY_BANK_ACCOUNT, TARN_COMPANY_BANK_NO), not built into the row.
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LineView.h"
#include "platform/ui/TableViewCell.h"

class TNOrderPaymentOfflineCompanyCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kTitleLeft = 100;

    explicit TNOrderPaymentOfflineCompanyCell(QWidget *parent = nullptr);

    tk::Label *titleLabel() const { return m_titleLabel; }
    tk::ImageView *iconImageView() const { return m_iconImageView; }
    tk::Label *companyLabel() const { return m_companyLabel; }
    tk::Label *bankNameLabel() const { return m_bankNameLabel; }
    tk::Label *bankAccountLabel() const { return m_bankAccountLabel; }
    tk::Label *bankNoLabel() const { return m_bankNoLabel; }

private:
    tk::Label *m_titleLabel;
    tk::ImageView *m_iconImageView;
    tk::Label *m_companyLabel;
    tk::Label *m_bankNameLabel;
    tk::Label *m_bankAccountLabel;
    tk::Label *m_bankNoLabel;
};
