/*
 * Shows the person's city as a button, with a locate icon and a re-locate button, in a row of the
 * picker. On creation it shows the address stored in user defaults under kStoreKey; when there is
 * none, it starts a location request that reports no failure. Each answer with a reverse geocode
 * becomes a new province and city bean, which is shown and stored for next time. That bean goes to
 * the delegate when the address button is tapped. The subviews are made lazily by their getters,
 * which initView calls in row order.
 */
#include "ui/TNAddressLocateCell.h"

#include <QDebug>
#include <QHBoxLayout>

#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "ui/TNUIUtils.h"
#include "util/TNColor.h"

TK_REGISTER_CLASS(TNAddressLocateCell)

namespace {
const QString kBundle = QStringLiteral("TNModule.bundle");

// The bundle's drawing when it has one, else the application's own.
tk::Image bundleOrOwn(const QString &name)
{
    const tk::Image inBundle = tk::Image::inBundle(name, kBundle);
    return inBundle.isNull() ? tk::Image::named(name) : inBundle;
}
} // namespace

TNAddressLocateCell::TNAddressLocateCell(QWidget *parent)
    : tk::TableViewCell(parent)
{
    initView();
    // storedAddress returns only beans with a named city, so city() is not null here.
    if (auto stored = storedAddress()) {
        m_addressBean = stored;
        addressButton()->setTitle(stored->city()->fullname());
    } else {
        // With no button the request was not asked for, so a failure stays silent.
        didTouchUpLocateButton();
    }
}

std::shared_ptr<TNAddressBean> TNAddressLocateCell::storedAddress()
{
    const QVariant value = fd::UserDefaults::standard().value(QString::fromLatin1(kStoreKey));
    // Anything other than a map, including no stored value at all, counts as nothing stored.
    if (value.metaType().id() != QMetaType::QVariantMap)
        return nullptr;
    std::shared_ptr<TNAddressBean> bean = TNAddressBean::initWithDictionary(value);
    // A place without a city name cannot be shown or chosen: as if nothing were stored.
    if (!bean || !bean->city() || bean->city()->fullname().isEmpty())
        return nullptr;
    return bean;
}

void TNAddressLocateCell::initView()
{
    setSelectionStyle(SelectionStyle::None);
    auto *row = new QHBoxLayout(contentView());
    // Row order is the address button, a 16 gap, the icon, a 4 gap and the locate button, then a
    // stretch that keeps them at the leading edge.
    row->setContentsMargins(kSideInset, 6, kSideInset, 6);
    row->setSpacing(0);
    row->addWidget(addressButton(), 0, Qt::AlignVCenter);
    row->addSpacing(16);
    row->addWidget(locateImageView(), 0, Qt::AlignVCenter);
    row->addSpacing(4);
    row->addWidget(locateButton(), 0, Qt::AlignVCenter);
    row->addStretch(1);
}

tk::Button *TNAddressLocateCell::addressButton()
{
    if (!m_addressButton) {
        // Made on first call with a placeholder title that a stored or located city replaces.
        m_addressButton = new tk::Button(tk::Button::Type::Custom, contentView());
        m_addressButton->setObjectName(QStringLiteral("addressButton"));
        m_addressButton->setTitle(QStringLiteral("未知"));
        m_addressButton->setTitleColor(Qt::black);
        m_addressButton->setTitleFont(tk::Font::system(14));
        m_addressButton->setBackgroundImage(bundleOrOwn(QStringLiteral("btn_address.png")));
        m_addressButton->setCornerRadius(5);
        m_addressButton->setBorder(1, QColor(223, 198, 150));
        m_addressButton->setFixedHeight(kAddressHeight);
        m_addressButton->setMinimumWidth(kAddressMinWidth);
        m_addressButton->setMaximumWidth(kAddressMaxWidth);
        m_addressButton->addTarget(this, [this] { didTouchUpAddressButton(m_addressButton); });
    }
    return m_addressButton;
}

tk::ImageView *TNAddressLocateCell::locateImageView()
{
    if (!m_locateImageView) {
        m_locateImageView = new tk::ImageView(bundleOrOwn(QStringLiteral("icon_pos.png")), contentView());
        m_locateImageView->setObjectName(QStringLiteral("locateImageView"));
        m_locateImageView->setContentMode(tk::ImageView::ContentMode::AspectFit);
        m_locateImageView->setFixedSize(kIconSize, kIconSize);
    }
    return m_locateImageView;
}

tk::Button *TNAddressLocateCell::locateButton()
{
    if (!m_locateButton) {
        m_locateButton = new tk::Button(tk::Button::Type::Custom, contentView());
        m_locateButton->setObjectName(QStringLiteral("locateButton"));
        m_locateButton->setTitle(QStringLiteral("重新定位"));
        m_locateButton->setTitleColor(TNColor::colorWithRGB(0x0091FF));
        m_locateButton->setTitleFont(tk::Font::system(14));
        m_locateButton->setFixedHeight(kLocateHeight);
        m_locateButton->addTarget(this, [this] { didTouchUpLocateButton(m_locateButton); });
    }
    return m_locateButton;
}

sdk::MapLocationManager *TNAddressLocateCell::locationManager()
{
    if (!m_locationManager)
        m_locationManager = new sdk::MapLocationManager(this);
    return m_locationManager;
}

void TNAddressLocateCell::didTouchUpAddressButton(tk::Button *)
{
    // Hands over the bean last stored or located; before either, it is null.
    if (TNAddressSelectDelegate *delegate = m_delegate.get())
        delegate->didSelectAddress(m_addressBean);
}

void TNAddressLocateCell::didTouchUpLocateButton(tk::Button *button)
{
    sdk::MapLocationManager *manager = locationManager();
    manager->setDesiredAccuracy(100);
    // A location the person asked for that fails is said; the row's own one at opening stays quiet.
    const bool asked = button != nullptr;
    // The row is the answer's context: an answer that arrives after the row is gone is dropped.
    manager->requestLocationWithReGeocode(true, this,
                                          [this, asked](const std::optional<sdk::MapLocation> &location,
                                                        const std::optional<sdk::MapLocationReGeocode> &regeocode,
                                                        const std::optional<sdk::MapLocationError> &error) {
                                              located(location, regeocode, error);
                                              // The message appears only for a tapped request that
                                              // failed without any reverse geocode; an error that
                                              // still brought a geocode shows the city instead.
                                              if (error && !regeocode && asked)
                                                  TNUIUtils::showErrorMsg(locateFailedMessage());
                                          });
}

QString TNAddressLocateCell::locateFailedMessage()
{
    return QStringLiteral("无法定位：本机未开启定位服务，请在列表中选择城市");
}

void TNAddressLocateCell::located(const std::optional<sdk::MapLocation> &location,
                                  const std::optional<sdk::MapLocationReGeocode> &regeocode,
                                  const std::optional<sdk::MapLocationError> &error)
{
    // Only a reverse geocode changes the row; a location alone is not kept.
    if (regeocode) {
        addressButton()->setTitle(regeocode->city);
        auto city = std::make_shared<TNAddress>();
        city->setName(regeocode->city);
        city->setFullname(regeocode->city);
        // The city keeps the coordinates when the answer has them; the province gets only names.
        if (location)
            city->setLocation(TNAddressPoint::initWithLat(location->coordinate.latitude,
                                                          location->coordinate.longitude));
        auto province = std::make_shared<TNAddress>();
        province->setFullname(regeocode->province);
        province->setName(regeocode->province);
        m_addressBean = TNAddressBean::initWithProvince(province, city);
        // Written over the stored value each time, so the next cell made starts with this place.
        fd::UserDefaults::standard().setValue(QString::fromLatin1(kStoreKey), m_addressBean->toDictionary());
    }
    if (error)
        qInfo().noquote() << QStringLiteral("error = %1").arg(error->description);
}

#include "moc_TNAddressLocateCell.cpp"
