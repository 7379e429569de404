/*
 * Shows one valuation, read-only, in three rows: stars, a separator, and the content cell.
 * configureCell fills the star cell from copies of the valuation's items and hands the valuation
 * itself to the content cell. The valuation therefore has to be set before the table asks for its
 * cells.
 */
#include "member/TNValuationDetailViewController.h"

#include "member/TNValuationContentCell.h"
#include "member/TNValuationStarCell.h"
#include "ui/TNUIColors.h"

TK_REGISTER_CLASS(TNValuationDetailViewController)

TNValuationDetailViewController::TNValuationDetailViewController(QObject *parent) : TNTableViewController(parent)
{
    setBarLook({.navigationBar = BarLook::Show::Shown, .animated = true, .toolbar = BarLook::Show::Hidden});
}

QStringList TNValuationDetailViewController::makeCellIdArray() const
{
    return {QStringLiteral("TNValuationStarCell"), QStringLiteral("TNHomeSeparatorCell"),
            QStringLiteral("TNValuationContentCell")};
}

void TNValuationDetailViewController::viewDidLoad()
{
    TNTableViewController::viewDidLoad();
    setTitle(QStringLiteral("查看评价"));
    tableView()->setBackgroundColor(TNUIColors::pageBackground());
}

void TNValuationDetailViewController::configureCell(tk::TableViewCell *cell, const QString &, const tk::IndexPath &)
{
    if (auto *stars = qobject_cast<TNValuationStarCell *>(cell)) {
        // Each item is copied before the star cell sees it, because the item view writes
        // out-of-range counts back into the item it holds. A null item stays null.
        QList<std::shared_ptr<TNValuationItem>> items;
        if (m_valuation && m_valuation->items())
            for (const std::shared_ptr<TNValuationItem> &item : *m_valuation->items())
                items << (item ? std::make_shared<TNValuationItem>(*item) : nullptr);
        stars->setStars(items);
    } else if (auto *content = qobject_cast<TNValuationContentCell *>(cell)) {
        content->setValuation(m_valuation);
    }
}

#include "moc_TNValuationDetailViewController.cpp"
