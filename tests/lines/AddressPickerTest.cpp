// The province and city picker driven as a person would: the municipality row, a province and its city list,
// the located-city row before and after a location, a malformed stored place, and the city form field.
#include <QPointer>
#include <gtest/gtest.h>

#include "ui/TNAPICityManager.h"
#include "ui/TNAPIProvinceManager.h"
#include "ui/TNAddressCell.h"
#include "ui/TNAddressCityViewController.h"
#include "ui/TNAddressDirectCityCell.h"
#include "ui/TNAddressLocateCell.h"
#include "ui/TNAddressSelectViewController.h"
#include "ui/TNCityFormTextField.h"
#include "ui/TNProvinceReformer.h"
#include "platform/foundation/LocationServices.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/FormModel.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/Label.h"
#include "platform/ui/MessageOverlay.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "support/TestSupport.h"
#include "support/UiDriver.h"

namespace ui = tarn::test::ui;
using tk::IndexPath;

namespace {

// The picker's located-city storage key, read once as a QString so each test can clear or
// overwrite the stored place in UserDefaults before a cell reads it.
const QString kStoreKey = QString::fromLatin1(TNAddressLocateCell::kStoreKey);

// The screen that opens the picker, as the home and line search screens do.
class Opener : public tk::ViewController, public TNAddressSelectDelegate
{
public:
    // Records every bean handed back, including a nullptr from the located row when nothing is
    // known, so a test can check both the count and the value of the choices.
    void didSelectAddress(const std::shared_ptr<TNAddressBean> &addressBean) override
    {
        choices.append(addressBean);
        // The picker is still on the stack when the choice arrives.
        stackWhenTold = navigationController()->viewControllers().size();
    }
    // Filled in call order; tests clear it before opening a picker and expect exactly one entry
    // per choice.
    QList<std::shared_ptr<TNAddressBean>> choices;
    // Navigation stack depth at the moment of the callback: 2 means opener plus picker, 3 means a
    // city list was also pushed.
    int stackWhenTold = 0;
};

// Each test gets a new window whose navigation root is an Opener, so the stack depth and the
// recorded choices start from a known state.
class AddressPicker : public ::testing::Test
{
public:
    // The window is made key and visible, then settled, so that pushes and taps in the tests act
    // on a shown hierarchy.
    void SetUp() override
    {
        window = new tk::Window;
        opener = new Opener;
        navigation = new tk::NavigationController(opener);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        tarn::test::settle();
    }
    // Deleting the window and then settling lets pending events run before the next test builds
    // its own window.
    void TearDown() override
    {
        delete window;
        tarn::test::settle();
    }

    // The delegate is set before the push so that a choice made on the first screen reaches the
    // opener. Settling afterwards lets the animated push finish and the table load before callers
    // read its cells.
    TNAddressSelectViewController *openPicker()
    {
        auto *picker = new TNAddressSelectViewController;
        picker->setSelectDelegate(opener);
        picker->setHidesBottomBarWhenPushed(true);
        navigation->pushViewController(picker, true);
        tarn::test::settle();
        return picker;
    }
    // IndexPath takes (row, section): section 0 holds the single located-city row. qobject_cast
    // gives nullptr when the cell is missing or of another type, which the callers assert against.
    TNAddressLocateCell *locateCell(TNAddressSelectViewController *picker)
    {
        return qobject_cast<TNAddressLocateCell *>(picker->tableView()->cellForRowAtIndexPath(IndexPath(0, 0)));
    }
    // Section 1, row 0 is the one cell holding the municipality buttons.
    TNAddressDirectCityCell *directCell(TNAddressSelectViewController *picker)
    {
        return qobject_cast<TNAddressDirectCityCell *>(
            picker->tableView()->cellForRowAtIndexPath(IndexPath(0, 1)));
    }
    // Linear search by full name over the picker's province list; the index found is the row in
    // section 2. Returns -1 when the name is absent, so callers assert that the result is
    // non-negative.
    int provinceRow(TNAddressSelectViewController *picker, const QString &fullname)
    {
        const auto provinces = picker->provinces();
        for (int i = 0; i < provinces.size(); ++i)
            if (provinces.at(i)->fullname() == fullname)
                return i;
        return -1;
    }
    // Only switches services off; the authorization status and position from an earlier call are
    // left as they were.
    static void locationOff()
    {
        auto &services = fd::LocationServices::instance();
        services.setServicesEnabled(false);
    }
    // Enables services and authorizes them, then fixes the position, so a location started
    // afterwards answers with these coordinates.
    static void locationAt(double lat, double lng)
    {
        auto &services = fd::LocationServices::instance();
        services.setServicesEnabled(true);
        services.setAuthorizationStatus(fd::LocationServices::AuthorizationStatus::AuthorizedAlways);
        services.setPosition(fd::GeoCoordinate{lat, lng});
    }

    tk::Window *window = nullptr;
    Opener *opener = nullptr;
    tk::NavigationController *navigation = nullptr;
};

} // namespace

// Uses the bundled province data through the manager singleton, so the expected counts and the
// order of names come from that data.
TEST_F(AddressPicker, ReformerSplitsMunicipalitiesFromProvincesInFileOrderWithFreshNodes)
{
    TNProvinceReformer reformer;
    auto manager = TNAPIProvinceManager::instance();
    ASSERT_FALSE(manager->provinces().isEmpty());
    // The reformer turns the manager's data into a map with separate "directCities" and
    // "provinces" lists.
    const QVariantMap first = manager->fetchDataWithReformer(&reformer).toMap();
    const auto direct = TNProvinceReformer::addressesOf(first.value("directCities"));
    QStringList names;
    for (const auto &node : direct) {
        names << node->fullname();
        EXPECT_TRUE(node->directCity());
    }
    // The four municipalities come out in the order they appear in the data, each flagged as a
    // direct city.
    EXPECT_EQ(names, (QStringList{"北京市", "天津市", "上海市", "重庆市"}));
    const auto provinces = TNProvinceReformer::addressesOf(first.value("provinces"));
    EXPECT_EQ(provinces.size(), 30);
    EXPECT_EQ(provinces.first()->fullname(), "河北省");
    EXPECT_FALSE(provinces.first()->directCity());
    ASSERT_TRUE(provinces.first()->sub().has_value());
    EXPECT_EQ(provinces.first()->sub()->first()->fullname(), "石家庄市");
    // Province nodes carry a location and, when present, a sub list of cities.
    ASSERT_NE(provinces.first()->location(), nullptr);

    // Each reading builds new nodes.
    const auto again
        = TNProvinceReformer::addressesOf(manager->fetchDataWithReformer(&reformer).toMap().value("provinces"));
    // Comparing the raw pointers shows that the second fetch built new nodes instead of reusing
    // the first ones.
    EXPECT_NE(again.first().get(), provinces.first().get());

    // A list that is missing or has a stray entry.
    const QVariantMap empty = reformer.reformData(nullptr, QVariantMap()).toMap();
    EXPECT_TRUE(empty.value("provinces").toList().isEmpty());
    EXPECT_TRUE(empty.value("directCities").toList().isEmpty());
    // The non-map entry 42 is skipped; only the map entry survives, and it lands in directCities,
    // leaving provinces empty.
    const QVariantMap stray
        = reformer
              .reformData(nullptr,
                          QVariantMap { { "address", QVariantList { 42, QVariantMap { { "fullname", "上海市" } } } } })
              .toMap();
    EXPECT_EQ(stray.value("directCities").toList().size(), 1);
    EXPECT_TRUE(stray.value("provinces").toList().isEmpty());

    // The city manager answers a province's cities by row.
    const auto cities = TNAPICityManager::instance()->citiesOfProvinceIndexPath(IndexPath(0, 0), &reformer);
    ASSERT_FALSE(cities.isEmpty());
    EXPECT_EQ(cities.first()->fullname(), "石家庄市");
    EXPECT_TRUE(TNAPICityManager::instance()->citiesOfProvinceIndexPath(IndexPath(99, 0), &reformer).isEmpty());
}

TEST_F(AddressPicker, ChoicesAsATableOfCases)
{
    // One scripted way of choosing, plus the expected shape of the bean that reaches the opener.
    struct Case
    {
        const char *name;
        std::function<void(AddressPicker &, TNAddressSelectViewController *)> choose;
        QString formatted;   // of the bean handed back ("" for none)
        bool sameNode;       // province and city the same node
        bool none;           // nullptr handed back
    };
    const QList<Case> cases{
        {"municipality",
         [](AddressPicker &t, TNAddressSelectViewController *picker) {
             TNAddressDirectCityCell *cell = t.directCell(picker);
             ASSERT_NE(cell, nullptr);
             // Four buttons, one per municipality; the first carries tag 1.
             ASSERT_EQ(cell->cityButtons().size(), 4);
             EXPECT_EQ(cell->cityButtons().first()->tag(), 1);
             ASSERT_TRUE(ui::tap(cell->cityButtons().first()));
         },
         "北京市", true, false},
        {"province then city",
         [](AddressPicker &t, TNAddressSelectViewController *picker) {
             const int row = t.provinceRow(picker, "湖北省");
             ASSERT_GE(row, 0);
             auto *provinceCell
                 = qobject_cast<TNAddressCell *>(picker->tableView()->cellForRowAtIndexPath(IndexPath(row, 2)));
             ASSERT_NE(provinceCell, nullptr);
             EXPECT_EQ(provinceCell->accessoryType(), tk::TableViewCell::AccessoryType::DisclosureIndicator);
             // Selecting a province row pushes a city list instead of returning a choice;
             // waitForScreen blocks until it is on top.
             ASSERT_TRUE(ui::selectRow(picker->tableView(), IndexPath(row, 2)));
             auto *cities = ui::waitForScreen<TNAddressCityViewController>(t.navigation);
             ASSERT_NE(cities, nullptr);
             EXPECT_EQ(cities->title(), "选择城市");
             EXPECT_EQ(cities->tableView()->headerViewForSection(0) != nullptr, true);
             ui::saveShot(t.window, "lines-picker-cities");
             auto *cityCell
                 = qobject_cast<TNAddressCell *>(cities->tableView()->cellForRowAtIndexPath(IndexPath(0, 0)));
             ASSERT_NE(cityCell, nullptr);
             EXPECT_EQ(cityCell->textLabel()->text(), "武汉市");
             // City rows in the list are leaf cells, so they show no indicator while unselected.
             EXPECT_EQ(cityCell->accessoryType(), tk::TableViewCell::AccessoryType::None);
             ASSERT_TRUE(ui::selectRow(cities->tableView(), IndexPath(0, 0)));
         },
         "湖北省 武汉市", false, false},
        {"located row before any location",
         [](AddressPicker &t, TNAddressSelectViewController *picker) {
             TNAddressLocateCell *cell = t.locateCell(picker);
             ASSERT_NE(cell, nullptr);
             // With the store cleared and services off, the location that the row starts fails, so
             // the title stays at the unknown text and tapping it hands back nullptr.
             tarn::test::settle(); // the location started by the row fails: services are off
             EXPECT_EQ(cell->addressButton()->currentTitle(), "未知");
             ASSERT_TRUE(ui::tap(cell->addressButton()));
         },
         "", false, true},
    };
    // Each case resets location services, the store and the choices, so that one case's located
    // city or stored place cannot leak into the next.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        locationOff();
        fd::UserDefaults::standard().remove(kStoreKey);
        opener->choices.clear();
        TNAddressSelectViewController *picker = openPicker();
        EXPECT_EQ(picker->title(), "选择省市");
        c.choose(*this, picker);
        ASSERT_EQ(opener->choices.size(), 1);
        // Told while the picker (and a city list) was still on the stack; then everything left in one step.
        EXPECT_GE(opener->stackWhenTold, 2);
        tarn::test::settle();
        EXPECT_EQ(navigation->viewControllers().size(), 1);
        EXPECT_EQ(navigation->topViewController(), opener);
        const auto bean = opener->choices.first();
        if (c.none) {
            EXPECT_EQ(bean, nullptr);
            continue;
        }
        ASSERT_NE(bean, nullptr);
        EXPECT_EQ(bean->addressFormatted(), c.formatted);
        // A municipality button yields a bean whose province and city are the same node; the
        // province-then-city path yields two distinct nodes.
        EXPECT_EQ(bean->province() == bean->city(), c.sameNode);
    }
}

TEST_F(AddressPicker, LocatedRowFillsAfterALocationAndTheNextOpeningReadsTheStore)
{
    locationOff();
    fd::UserDefaults::standard().remove(kStoreKey);
    TNAddressSelectViewController *picker = openPicker();
    TNAddressLocateCell *cell = locateCell(picker);
    ASSERT_NE(cell, nullptr);
    tarn::test::settle();
    EXPECT_EQ(cell->addressButton()->currentTitle(), "未知");
    EXPECT_EQ(cell->addressBean(), nullptr);
    EXPECT_FALSE(fd::UserDefaults::standard().value(kStoreKey).isValid());

    // These coordinates are expected to resolve to 武汉市 in 湖北省, as the checks below assert.
    locationAt(30.59, 114.30);
    ASSERT_TRUE(ui::tap(cell->locateButton()));
    // The bean is filled asynchronously when the location answers, so the test waits instead of
    // settling once.
    TARN_WAIT_UNTIL(cell->addressBean() != nullptr);
    EXPECT_EQ(cell->addressButton()->currentTitle(), "武汉市");
    EXPECT_EQ(cell->addressBean()->addressFormatted(), "湖北省 武汉市");
    ui::saveShot(window, "lines-picker-located");

    // The stored record keeps the city's name fields, its flag and its location, but neither
    // pinyin nor sub lists. That keeps the stored value small and flat.
    const QVariantMap stored = fd::UserDefaults::standard().map(kStoreKey);
    const QVariantMap city = stored.value("city").toMap();
    const QVariantMap province = stored.value("province").toMap();
    EXPECT_EQ(city.value("fullname"), "武汉市");
    EXPECT_EQ(city.value("name"), "武汉市");
    EXPECT_EQ(city.value("directCity"), false);
    EXPECT_DOUBLE_EQ(city.value("location").toMap().value("lat").toDouble(), 30.59);
    EXPECT_DOUBLE_EQ(city.value("location").toMap().value("lng").toDouble(), 114.30);
    EXPECT_EQ(province.value("fullname"), "湖北省");
    EXPECT_FALSE(city.contains("pinyin"));
    EXPECT_FALSE(city.contains("sub"));
    EXPECT_FALSE(province.contains("sub"));

    // Choosing the located city hands it back and closes the picker.
    ASSERT_TRUE(ui::tap(cell->addressButton()));
    ASSERT_EQ(opener->choices.size(), 1);
    EXPECT_EQ(opener->choices.first()->city()->fullname(), "武汉市");
    tarn::test::settle();
    EXPECT_EQ(navigation->topViewController(), opener);

    // The next opening shows the stored city at once; a failing new location keeps it.
    locationOff();
    TNAddressSelectViewController *again = openPicker();
    TNAddressLocateCell *second = locateCell(again);
    ASSERT_NE(second, nullptr);
    // The title is read with no wait: the stored city is shown when the cell is built, before any
    // location answers.
    EXPECT_EQ(second->addressButton()->currentTitle(), "武汉市");
    // Clearing any overlay first means the wait below can only match a message raised by this
    // failed location.
    tk::MessageOverlay::dismiss();
    ASSERT_TRUE(ui::tap(second->locateButton()));
    // Asked for and failed: said, not only logged.
    TARN_WAIT_UNTIL(tk::MessageOverlay::shared()->text() == TNAddressLocateCell::locateFailedMessage());
    tarn::test::settle();
    // A failed location leaves the stored city and its bean in place instead of resetting them to
    // unknown.
    EXPECT_EQ(second->addressButton()->currentTitle(), "武汉市");
    EXPECT_EQ(second->addressBean()->addressFormatted(), "湖北省 武汉市");
}

TEST_F(AddressPicker, MalformedStoredPlacesAreIgnoredAndALocationStarts)
{
    const QList<QVariant> malformed{
        QVariant(QStringLiteral("武汉市")),
        QVariant(QVariantList{1, 2}),
        QVariant(QVariantMap{{"province", QVariantMap{{"fullname", "湖北省"}}}}),          // no city
        QVariant(QVariantMap{{"city", QStringLiteral("武汉市")}}),                          // city not an object
        QVariant(QVariantMap{{"city", QVariantMap{{"fullname", QVariantList{1}}}}}),        // wrong kind
    };
    // Each value is the wrong shape for a stored place: a bare string, a list, a map with no city,
    // a city that is not a map, or a fullname of the wrong type. Every one must be treated as if
    // nothing were stored.
    for (const QVariant &value : malformed) {
        SCOPED_TRACE(value.toString().toStdString());
        fd::UserDefaults::standard().setValue(kStoreKey, value);
        locationAt(39.9, 116.4);
        // A cell built on its own, with no picker, still starts a location at construction.
        TNAddressLocateCell cell;
        // Not located until the location that the row started answers.
        EXPECT_EQ(cell.addressButton()->currentTitle(), "未知");
        EXPECT_EQ(cell.addressBean(), nullptr);
        TARN_WAIT_UNTIL(cell.addressBean() != nullptr);
        EXPECT_EQ(cell.addressButton()->currentTitle(), "北京市");
        // Both nodes separate, also for a municipality.
        EXPECT_NE(cell.addressBean()->province(), cell.addressBean()->city());
        EXPECT_EQ(cell.addressBean()->addressFormatted(), "北京市 北京市");
        // The answer overwrites the malformed value, so storedAddress reads back the new place.
        EXPECT_EQ(TNAddressLocateCell::storedAddress()->addressFormatted(), "北京市 北京市");
    }
}

TEST_F(AddressPicker, LocationAnswerAfterTheRowIsGoneIsDropped)
{
    fd::UserDefaults::standard().remove(kStoreKey);
    locationAt(30.59, 114.30);
    auto *cell = new TNAddressLocateCell; // starts a location at once
    // The cell is deleted before any settle, so the location answer can only arrive after the row
    // is gone.
    delete cell;
    tarn::test::settle();
    // The store stays empty, showing that the late answer was not written on behalf of the deleted
    // cell.
    EXPECT_FALSE(fd::UserDefaults::standard().value(kStoreKey).isValid());
}

TEST_F(AddressPicker, PickerScreenShot)
{
    fd::UserDefaults::standard().remove(kStoreKey);
    locationAt(30.59, 114.30);
    TNAddressSelectViewController *picker = openPicker();
    TNAddressLocateCell *cell = locateCell(picker);
    ASSERT_NE(cell, nullptr);
    TARN_WAIT_UNTIL(cell->addressBean() != nullptr);
    // Three sections: located row, municipalities, provinces. The 30 province rows match the
    // reformer's province count.
    EXPECT_EQ(picker->tableView()->numberOfSections(), 3);
    EXPECT_EQ(picker->tableView()->numberOfRowsInSection(2), 30);
    EXPECT_FALSE(navigation->navigationBar()->isTranslucent());
    EXPECT_EQ(navigation->navigationBar()->backgroundImage().name(), "topbar.png");
    QWidget *header = picker->tableView()->headerViewForSection(0);
    ASSERT_NE(header, nullptr);
    // The header may itself be the label or may contain it as a child, so both forms are accepted.
    auto *headerLabel
        = qobject_cast<tk::Label *>(header) ? qobject_cast<tk::Label *>(header) : header->findChild<tk::Label *>();
    ASSERT_NE(headerLabel, nullptr);
    EXPECT_EQ(headerLabel->plainText(), "已定位城市");
    EXPECT_EQ(headerLabel->textColor(), QColor(0x00, 0x91, 0xFF));
    EXPECT_EQ(cell->addressButton()->borderColor(), QColor(223, 198, 150));
    EXPECT_EQ(cell->locateButton()->currentTitle(), "重新定位");
    ui::saveShot(window, "lines-picker-provinces");
}

TEST_F(AddressPicker, ProvinceRowsKeepTheirIndicatorAndCityRowsShowACheckmarkOnlyWhileSelected)
{
    TNAddressCell province;
    EXPECT_EQ(province.accessoryType(), tk::TableViewCell::AccessoryType::DisclosureIndicator);
    // Selection does not change a province row's indicator.
    province.setSelected(true, false);
    EXPECT_EQ(province.accessoryType(), tk::TableViewCell::AccessoryType::DisclosureIndicator);
    TNAddressCell city;
    // Only leaf cells switch between no accessory and a checkmark as they are selected and
    // deselected.
    city.setLeafCell(true);
    EXPECT_EQ(city.accessoryType(), tk::TableViewCell::AccessoryType::None);
    city.setSelected(true, false);
    EXPECT_EQ(city.accessoryType(), tk::TableViewCell::AccessoryType::Checkmark);
    city.setSelected(false, false);
    EXPECT_EQ(city.accessoryType(), tk::TableViewCell::AccessoryType::None);
    // Turning leaf mode off brings the disclosure indicator back.
    city.setLeafCell(false);
    EXPECT_EQ(city.accessoryType(), tk::TableViewCell::AccessoryType::DisclosureIndicator);
    EXPECT_EQ(city.textLabel()->textColor(), QColor(102, 102, 102));
}

TEST_F(AddressPicker, CityFormFieldOpensThePickerAndShowsTheChoice)
{
    tk::FormModel form;
    // The key given here is the name that form.bind and form.value use to find this field.
    auto *field = new TNCityFormTextField(QStringLiteral("TNContactCityCell"));
    form.addField(field);
    int changes = 0;
    // Counts fieldChanged signals, so the test can check exactly one change per choice made in the
    // picker.
    QObject::connect(&form, &tk::FormModel::fieldChanged, &form, [&](tk::FormField *) { ++changes; });

    auto *text = new tk::TextField(opener->view());
    text->setObjectName("cityField");
    text->setGeometry(10, 100, 300, 30);
    text->show();
    ASSERT_TRUE(form.bind(QStringLiteral("TNContactCityCell"), text));
    // Because the field refuses to become first responder, a tap opens the picker instead of the
    // keyboard.
    EXPECT_FALSE(field->canBecomeFirstResponder());

    // The keyboard manager's probe of the field pushes nothing.
    auto *other = new tk::TextField(opener->view());
    other->setGeometry(10, 40, 300, 30);
    other->show();
    ASSERT_TRUE(ui::tap(other));
    EXPECT_EQ(tk::KeyboardManager::shared()->nextField(), nullptr);
    EXPECT_EQ(navigation->viewControllers().size(), 1);
    other->resignFirstResponder();

    ASSERT_TRUE(ui::tap(text));
    auto *picker = ui::waitForScreen<TNAddressSelectViewController>(navigation);
    ASSERT_NE(picker, nullptr);
    // Once the picker is up, the city field holds no focus and no keyboard area is shown.
    EXPECT_FALSE(text->isFirstResponder());
    EXPECT_EQ(tk::KeyboardManager::shared()->keyboardArea(), nullptr);
    // The third municipality button (index 2) is 上海市 in the data's order.
    ASSERT_TRUE(ui::tap(directCell(picker)->cityButtons().at(2)));
    tarn::test::settle();
    EXPECT_EQ(navigation->topViewController(), opener);
    EXPECT_EQ(text->text(), "上海市");
    ASSERT_NE(field->addressBean(), nullptr);
    // The form's value and the field's bean must be the same shared pointer, not two equal copies.
    EXPECT_EQ(form.value(QStringLiteral("TNContactCityCell")).value<std::shared_ptr<TNAddressBean>>(),
              field->addressBean());
    EXPECT_EQ(changes, 1);

    // The located row with nothing known empties the field.
    fd::UserDefaults::standard().remove(kStoreKey);
    locationOff();
    ASSERT_TRUE(ui::tap(text));
    picker = ui::waitForScreen<TNAddressSelectViewController>(navigation);
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(ui::tap(locateCell(picker)->addressButton()));
    tarn::test::settle();
    EXPECT_EQ(field->addressBean(), nullptr);
    EXPECT_TRUE(text->text().isEmpty());
    // Emptying the field counts as a second change.
    EXPECT_EQ(changes, 2);
}
