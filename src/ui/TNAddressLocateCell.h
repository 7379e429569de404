#pragma once
// The first row of the picker: the city where the phone was last located, as a button that chooses it, and
// "重新定位". The last place is kept in user defaults ("TNAddressLocateCellAddress"), so the row locates by
// itself only when nothing (usable) is stored.
#include <QPointer>
#include <memory>

#include "ui/TNAddressSelectDelegate.h"
#include "model/TNAddressBean.h"
#include "platform/sdk/MapLocationManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/WeakRef.h"

class TNAddressLocateCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    static constexpr const char *kStoreKey = "TNAddressLocateCellAddress";
    static constexpr int kSideInset = 16;
    static constexpr int kAddressHeight = 32;
    static constexpr int kAddressMinWidth = 60;
    static constexpr int kAddressMaxWidth = 100;
    static constexpr int kIconSize = 30;
    static constexpr int kLocateHeight = 36;

    explicit TNAddressLocateCell(QWidget *parent = nullptr);

    TNAddressSelectDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(TNAddressSelectDelegate *delegate) { m_delegate = delegate; }

    tk::Button *addressButton();
    tk::Button *locateButton();
    tk::ImageView *locateImageView();
    // Made on the first location.
    sdk::MapLocationManager *locationManager();
    // The last located place; nullptr until one is known.
    std::shared_ptr<TNAddressBean> addressBean() const { return m_addressBean; }

    void didTouchUpAddressButton(tk::Button *sender = nullptr);
    // Locates once, with reverse geocoding; a result replaces the known place and is stored.
    // Locates; a tap (a sender given) that fails tells the person why (locateFailedMessage()).
    void didTouchUpLocateButton(tk::Button *sender = nullptr);
    static QString locateFailedMessage();

    // The stored place, or nullptr when nothing usable is stored (not a dictionary, no city name).
    static std::shared_ptr<TNAddressBean> storedAddress();

protected:
    void initView();

private:
    void located(const std::optional<sdk::MapLocation> &location,
                 const std::optional<sdk::MapLocationReGeocode> &regeocode,
                 const std::optional<sdk::MapLocationError> &error);

    QPointer<tk::Button> m_addressButton;
    QPointer<tk::Button> m_locateButton;
    QPointer<tk::ImageView> m_locateImageView;
    QPointer<sdk::MapLocationManager> m_locationManager;
    std::shared_ptr<TNAddressBean> m_addressBean;
    tk::WeakRef<TNAddressSelectDelegate> m_delegate;
};
