#pragma once
// The root of the "发货" tab, titled "线路查询": the shipper picks a start and an end city, the screen asks
// "line/search.do" for the line between them and shows its transit time, heavy and light prices, distance and an
// estimate for the quantity entered (computed here, without a request). "立即发货" starts a cargo order for the
// found line; "人工报价" calls the hotline. The tab shell hands it a line and a cargo type (TNLineSearchTab).
//
// The order flow's first step comes from TNOrderStepScreen with the new order; until it is built in "立即发货"
// does nothing.
#include <QPointer>
#include <memory>

#include "app/TNLineSearchTab.h"
#include "ui/TNAddressSelectDelegate.h"
#include "ui/TNCargoTypeSelectViewControllerDelegate.h"
#include "lines/TNHomeOrderCityCell.h"
#include "lines/TNHomeOrderCityCellDelegate.h"
#include "lines/TNLeftRightButtonView.h"
#include "lines/TNLineCargoQuantityCellDelegate.h"
#include "lines/TNLineCargoTypeCell.h"
#include "lines/TNLineSearchAPIManager.h"
#include "lines/TNLineSearchReformer.h"
#include "lines/TNLineSearchResponse.h"
#include "model/TNCargoType.h"
#include "model/TNLine.h"
#include "ui/TNTableViewController.h"

class TNLineCargoQuantityCell;

class TNLineSearchViewController : public TNTableViewController,
                                   public TNLineSearchTab,
                                   public TNLeftRightViewDelegate,
                                   public TNHomeOrderCityCellDelegate,
                                   public TNLineCargoQuantityCellDelegate,
                                   public TNAddressSelectDelegate,
                                   public TNCargoTypeSelectViewControllerDelegate
{
    Q_OBJECT
public:
    explicit TNLineSearchViewController(QObject *parent = nullptr);

    // The line being searched; an empty one is made on first read.
    std::shared_ptr<TNLine> line();
    // From the tab shell: a copy of the given line (the home keeps its own), shown and searched at once.
    void setLine(const std::shared_ptr<TNLine> &line) override;
    // From the tab shell: shown in the cargo-type row only, neither sent nor put into an order.
    void setCargoType(const std::shared_ptr<TNCargoType> &cargoType) override;
    std::shared_ptr<TNCargoType> cargoType() const { return m_cargoType; }
    bool selectStartCity() const { return m_selectStartCity; }

    // The bottom bar, made on first read with its left button disabled; in the navigation toolbar only while
    // this screen is on top.
    TNLeftRightButtonView *toolbarView();
    std::shared_ptr<TNLineSearchAPIManager> lineSearchAPIManager();
    TNLineSearchReformer *searchReformer() { return &m_searchReformer; }
    // The last result; none before the first and after an answer without one.
    std::shared_ptr<TNLineSearchResponse> searchResponse() const { return m_searchResponse; }
    TNHomeOrderCityCell *cityCell() const { return m_cityCell; }
    TNLineCargoTypeCell *cargoTypeCell() const { return m_cargoTypeCell; }

    // Sends "line/search.do" for the line, cancelling a running search; a line without both cities sends nothing.
    void searchLine();
    // Shows the held result (or the empty panel) with the quantity row's quantity and category.
    void updateLineInfo();
    void dismissKeyboard();

    void didSelectRowAtIndexPath(tk::TableView *tableView, const tk::IndexPath &indexPath) override;

    void didTouchUpLeftButton(tk::Button *button) override;
    void didTouchUpRightButton(tk::Button *button) override;
    void didAddressChanged(TNHomeOrderCityCell *cell) override;
    void shouldSelectStartCity() override;
    void shouldSelectEndCity() override;
    void didQuantityChanged(TNLineCargoQuantityCell *cell) override;
    void didSelectAddress(const std::shared_ptr<TNAddressBean> &addressBean) override;
    void didSelectCargoType(const std::shared_ptr<TNCargoType> &cargoType) override;

protected:
    QStringList makeCellIdArray() const override;
    void configureCell(tk::TableViewCell *cell, const QString &cellId, const tk::IndexPath &indexPath) override;
    void configTableView() override;
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

private:
    void initView();
    // Keeps the given object itself, shows it in the city pair row and searches.
    void takeLine(const std::shared_ptr<TNLine> &line);
    void openAddressPicker(bool startCity);
    // After a city change the held result's offers are another line's: they go until the next answer.
    void dropHeldOffers();
    void setRowZero(const QString &cellId);

    std::shared_ptr<TNLine> m_line;
    bool m_selectStartCity = false;
    std::shared_ptr<TNCargoType> m_cargoType;
    std::shared_ptr<TNLineSearchAPIManager> m_lineSearchAPIManager;
    TNLineSearchReformer m_searchReformer;
    std::shared_ptr<TNLineSearchResponse> m_searchResponse;
    QPointer<TNHomeOrderCityCell> m_cityCell;
    QPointer<TNLineCargoTypeCell> m_cargoTypeCell;
};
