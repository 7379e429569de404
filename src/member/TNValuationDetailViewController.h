#pragma once
// The valuation detail "查看评价": the stars of each aspect (read-only), who rated and when, the comment and the
// pictures, from the valuation the list hands over; nothing is sent. Stars outside 1 to 5 show as five, on copies
// of the items, so the list's data stays as the service sent it.
#include <memory>

#include "model/TNOrderValuation.h"
#include "ui/TNTableViewController.h"

class TNValuationDetailViewController : public TNTableViewController
{
    Q_OBJECT
public:
    explicit TNValuationDetailViewController(QObject *parent = nullptr);

    std::shared_ptr<TNOrderValuation> valuation() const { return m_valuation; }
    // Set by the opener before the screen loads.
    void setValuation(const std::shared_ptr<TNOrderValuation> &valuation) { m_valuation = valuation; }

protected:
    QStringList makeCellIdArray() const override;
    void configureCell(tk::TableViewCell *cell, const QString &cellId, const tk::IndexPath &indexPath) override;
    void viewDidLoad() override;

private:
    std::shared_ptr<TNOrderValuation> m_valuation;
};
