#pragma once
// The list of cities read from the property list "CityList", with look-ups by id, name and position.
// Built as a manager of the request framework, but it never sends: its parameter check refuses every load.
// The list is read on its first use, not when the manager is made: the location manager, made with the first
// request's common parameters, holds one, and no request needs the list.
#include <QPointF>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

#include "net/AIFPListManager.h"
#include "net/RTAPIBaseManager.h"
#include "platform/foundation/LocationServices.h"

class AIFCityListManager : public RTAPIBaseManager,
                           public RTAPIManagerApiCallBackDelegate,
                           public RTAPIManagerParamSourceDelegate,
                           public RTAPIManagerValidator
{
    Q_OBJECT
public:
    AIFCityListManager();

    // RTAPIManager
    QString methodName() const override { return {}; }
    QString serviceType() const override { return {}; }
    RTAPIManagerRequestType requestType() const override { return RTAPIManagerRequestTypeRestfulPOST; }
    // RTAPIManagerParamSourceDelegate: {"maptype": "google"}
    QVariantMap paramsForApi(RTAPIBaseManager *manager) override;
    // RTAPIManagerValidator: parameters always refused; an answer with a non-empty "city" list accepted.
    bool isCorrectWithParamsData(RTAPIBaseManager *manager, const QVariantMap &params) override;
    bool isCorrectWithCallBackData(RTAPIBaseManager *manager, const QVariant &data) override;
    // RTAPIManagerApiCallBackDelegate: a server list, sorted by pinyin, replaces and saves the list.
    void managerCallAPIDidSuccess(RTAPIBaseManager *manager) override;
    void managerCallAPIDidFailed(RTAPIBaseManager *manager) override;

    QVariant cityData() const;
    void setCityData(const QVariant &data);
    AIFPListManager &plistManager() { return m_plistManager; }

    void loadCityListDataFromPlist();
    void saveCityList();

    // The "ct" dictionary of the last entry of that name; empty when none.
    QVariantMap cityInfoWithCityName(const QString &name) const;
    // {"id", "name"} of the first entry whose rectangle holds the position (edges included); empty when none.
    QVariantMap cityWithLocation(const fd::GeoCoordinate &location) const;
    // Name of the last entry with the id; a null text when none.
    QString cityNameWithCityId(const QString &cityId) const;
    // Centre of the first entry with the id.
    std::optional<fd::GeoCoordinate> cityLocationWithCityId(const QString &cityId) const;
    // The "ct" dictionary of the last entry with the id; empty when none.
    QVariantMap cityInfoWithCityId(const QString &cityId) const;
    // x = "diff"[1], y = "diff"[0] of the first entry with the id; the zero point when none.
    QPointF cityOffsetWithCityId(const QString &cityId) const;
    // "isopen" as stored in the first entry with the id; invalid for "-1" or when none.
    QVariant cityIsOpenWithCityId(const QString &cityId) const;
    // The list when it is one, else an empty list.
    QVariantList cities() const;
    bool isLocationInCity(const fd::GeoCoordinate &location, const QString &cityId) const;

    // The stored current city, "CurrentCity.plist" in the Library folder: {"cityId", "cityName"}.
    void saveCityToPlistWithData(const QVariantMap &data);
    QVariantMap loadCurrentCityDataFromPlist();

private:
    // Reads the list when it was not read or set yet.
    void ensureCityData() const;

    mutable QVariant m_cityData;
    mutable bool m_cityDataRead = false;
    AIFPListManager m_plistManager;
};
