#pragma once
// The root of the home tab: banner with the waybill search field, news line, hot-line strip, the from/to city
// row, the cargo-type row, the price query and phone order buttons and the price note. "index/home.do" brings
// the hot lines and banner pictures when the view loads and on every pull-down. The price query and a hot-line
// tap switch to the line-search tab with a line; the message icon and the search field open the inbox and the
// waybill search for a logged-in user.
#include <QList>
#include <QPointer>
#include <QStringList>
#include <memory>

#include "lines/TNAPIHomeManager.h"
#include "ui/TNAddressSelectDelegate.h"
#include "ui/TNCargoTypeSelectViewControllerDelegate.h"
#include "lines/TNHomeBackgroundView.h"
#include "lines/TNHomeCargoTypeCell.h"
#include "lines/TNHomeHotLineCellDelegate.h"
#include "lines/TNHomeOrderCellDelegate.h"
#include "lines/TNHomeOrderCityCellDelegate.h"
#include "lines/TNHomeReformer.h"
#include "lines/TNHomeSearchViewDelegate.h"
#include "model/TNLine.h"
#include "model/TNLineVo.h"
#include "ui/TNTableViewController.h"

namespace tk {
class RefreshHeader;
}

class TNHomeTableViewController : public TNTableViewController,
                                  public TNHomeOrderCellDelegate,
                                  public TNHomeOrderCityCellDelegate,
                                  public TNCargoTypeSelectViewControllerDelegate,
                                  public TNAddressSelectDelegate,
                                  public TNHomeHotLineCellDelegate,
                                  public TNHomeSearchViewDelegate
{
    Q_OBJECT
public:
    explicit TNHomeTableViewController(QObject *parent = nullptr);
    ~TNHomeTableViewController() override;

    TNHomeCargoTypeCell *cargoTypeCell() const { return m_cargoTypeCell; }
    // The line composed here; made empty on first read, never absent.
    std::shared_ptr<TNLine> line();
    bool selectStartCity() const { return m_selectStartCity; }
    QList<std::shared_ptr<TNLineVo>> hotLineVos() const { return m_hotLineVos; }
    QStringList adPhotos() const { return m_adPhotos; }
    std::shared_ptr<TNAPIHomeManager> homeManager();
    TNHomeReformer *homeReformer() { return &m_homeReformer; }
    tk::RefreshHeader *refreshHeader();
    // A background picture the size of the table, made on first read; the screen never shows it.
    TNHomeBackgroundView *backgroundView();

    // Loads "index/home.do"; also the pull-down's action.
    void loadData();
    // The kept row of the first row with that identifier; nullptr when it was never made.
    tk::TableViewCell *cellForCellId(const QString &identifier);
    // YES for a logged-in user; otherwise posts "kEventLoginRequired" and answers NO.
    bool checkLogin();

    void didTouchUpMsgButton();
    void didTouchUpSearchTextField() override;
    void didTouchUpQueryLineButton(tk::Button *button) override;
    void didTouchUpPhoneCallButton(tk::Button *button) override;
    void didTouchUpHotLine(const std::shared_ptr<TNLineVo> &lineVo) override;
    void didAddressChanged(TNHomeOrderCityCell *cell) override;
    void shouldSelectStartCity() override;
    void shouldSelectEndCity() override;
    void didSelectAddress(const std::shared_ptr<TNAddressBean> &addressBean) override;
    void didSelectCargoType(const std::shared_ptr<TNCargoType> &cargoType) override;

    void didSelectRowAtIndexPath(tk::TableView *tableView, const tk::IndexPath &indexPath) override;

protected:
    QStringList makeCellIdArray() const override;
    void configureCell(tk::TableViewCell *cell, const QString &cellId, const tk::IndexPath &indexPath) override;
    void viewDidLoad() override;

private:
    void initNavBar();
    void initTableView();
    void homeLoaded(RTAPIBaseManager *manager);
    void homeFailed(RTAPIBaseManager *manager);
    void selectCity(bool start);

    QPointer<TNHomeCargoTypeCell> m_cargoTypeCell;
    std::shared_ptr<TNLine> m_line;
    bool m_selectStartCity = false;
    QList<std::shared_ptr<TNLineVo>> m_hotLineVos;
    QStringList m_adPhotos;
    std::shared_ptr<TNAPIHomeManager> m_homeManager;
    TNHomeReformer m_homeReformer;
    QPointer<tk::RefreshHeader> m_refreshHeader;
    QPointer<TNHomeBackgroundView> m_backgroundView;
};
