#pragma once
// The line search screen in a window with its own navigation stack, against the fake service, with helpers to
// choose cities through the province and city picker as a person would.
#include "LinesTestSupport.h"
#include <gtest/gtest.h>
#include "ui/TNAddressCityViewController.h"
#include "ui/TNAddressSelectViewController.h"
#include "lines/TNHomeOrderCityCell.h"
#include "lines/TNLineCargoQuantityCell.h"
#include "lines/TNLineCargoTypeCell.h"
#include "lines/TNLineInfoCell2.h"
#include "lines/TNLineInfoEmptyCell.h"
#include "lines/TNLineSearchViewController.h"
#include "net/AIFApiProxy.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toolbar.h"

namespace linestest {

const QString kSearch = QStringLiteral("line/search.do");

// An answer of "line/search.do" built from the fixture with the given heavy and light prices (an invalid price
// leaves that offer out).
inline tarn::test::Reply lineReply(const QVariant &heavy = 0.85, const QVariant &light = 190)
{
    QVariantMap answer = fixtureJson("line/search.do.json").toMap();
    QVariantMap data = answer.value("data").toMap();
    QVariantList offers;
    for (const QVariant &offer : data.value("offers").toList()) {
        QVariantMap o = offer.toMap();
        const QVariant price = o.value("transport_category_code").toInt() == 0 ? heavy : light;
        if (!price.isValid())
            continue;
        o.insert("price", price);
        offers << o;
    }
    data.insert("offers", offers);
    answer.insert("data", data);
    return tarn::test::Reply::json(answer);
}

inline std::shared_ptr<TNLine> cityLine(const QString &start, const QString &end)
{
    auto line = std::make_shared<TNLine>();
    line->setStartProvince(QStringLiteral("湖北省"));
    line->setStartCity(start);
    line->setEndProvince(QStringLiteral("广东省"));
    line->setEndCity(end);
    return line;
}

// Opens the province and city picker from the screen's city pair row (start or end half) and chooses the city of
// the province, as a person would; returns when the screen is on top again.
inline void chooseCity(tk::NavigationController *navigation, TNLineSearchViewController *screen, bool start,
                       const QString &province, const QString &city)
{
    namespace ui = tarn::test::ui;
    auto *cityRow = screen->cellForClass<TNHomeOrderCityCell>();
    ASSERT_NE(cityRow, nullptr);
    ASSERT_TRUE(ui::tap(start ? cityRow->startAddressSelectButton() : cityRow->endAddressSelectButton()));
    auto *picker = ui::waitForScreen<TNAddressSelectViewController>(navigation);
    ASSERT_NE(picker, nullptr);
    int row = -1;
    const auto provinces = picker->provinces();
    for (int i = 0; i < provinces.size(); ++i)
        if (provinces.at(i)->fullname() == province)
            row = i;
    ASSERT_GE(row, 0) << province.toStdString();
    ASSERT_TRUE(ui::selectRow(picker->tableView(), tk::IndexPath(row, 2)));
    auto *cities = ui::waitForScreen<TNAddressCityViewController>(navigation);
    ASSERT_NE(cities, nullptr);
    int cityRowIndex = -1;
    for (int i = 0; i < cities->tableView()->numberOfRowsInSection(0); ++i)
        if (cities->tableView()->cellForRowAtIndexPath(tk::IndexPath(i, 0))->textLabel()->text() == city)
            cityRowIndex = i;
    ASSERT_GE(cityRowIndex, 0) << city.toStdString();
    ASSERT_TRUE(ui::selectRow(cities->tableView(), tk::IndexPath(cityRowIndex, 0)));
    TARN_WAIT_UNTIL(navigation->topViewController() == screen);
}

class LineSearchScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        useService(service.baseUrl());
        shell = std::make_unique<Shell>(screen);
    }
    void TearDown() override { shell.reset(); }

    tk::TableView *table() { return screen->tableView(); }
    QString rowZero() { return screen->cellIdArray().value(0); }
    tk::Button *orderButton() { return screen->toolbarView()->leftButton(); }
    TNLineSearchHeaderView *figures()
    {
        auto *cell = qobject_cast<TNLineInfoCell2 *>(table()->cellForRowAtIndexPath(tk::IndexPath(0, 0)));
        return cell ? cell->headerView() : nullptr;
    }
    QString shownAmount()
    {
        TNLineSearchHeaderView *header = figures();
        return header ? header->amountLabel()->text() : QStringLiteral("<no figures>");
    }
    TNLineCargoQuantityCell *quantityRow() { return screen->cellForClass<TNLineCargoQuantityCell>(); }
    TNHomeOrderCityCell *cityRow() { return screen->cellForClass<TNHomeOrderCityCell>(); }
    void enterQuantity(const QString &text)
    {
        ASSERT_TRUE(tarn::test::ui::type(quantityRow()->textField(), text));
        quantityRow()->textField()->resignFirstResponder();
    }
    // Waits until `n` searches arrived and nothing is pending.
    void waitForSearches(int n)
    {
        ASSERT_TRUE(service.waitForRequests(n, kSearch));
        TARN_WAIT_UNTIL(AIFApiProxy::sharedInstance()->pendingCount() == 0);
        tarn::test::settle();
    }
    void chooseCity(bool start, const QString &province, const QString &city)
    {
        linestest::chooseCity(shell->navigation, screen, start, province, city);
    }

    tarn::test::FakeService service;
    CloseConnections closeConnections;
    TNLineSearchViewController *screen = new TNLineSearchViewController;
    std::unique_ptr<Shell> shell;
};

} // namespace linestest
