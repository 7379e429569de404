/*
 * Builds and checks the start and end pair used as a route query. A factory fills all four fields,
 * hasAllField tests that each one was set, and cityParam exports only the two city names as
 * request parameters.
 */
#include "model/TNProvinceCityBean.h"

TN_MODEL_DEFINE(TNProvinceCityBean)

std::shared_ptr<TNProvinceCityBean> TNProvinceCityBean::initWithStartProvince(const QString &startProvince,
                                                                              const QString &startCity,
                                                                              const QString &endProvince,
                                                                              const QString &endCity)
{
    auto bean = std::make_shared<TNProvinceCityBean>();
    bean->setStartProvince(startProvince);
    bean->setStartCity(startCity);
    bean->setEndProvince(endProvince);
    bean->setEndCity(endCity);
    return bean;
}

bool TNProvinceCityBean::hasAllField() const
{
    // The test is isNull, not isEmpty, so a set but empty string passes: startCity "" counts as
    // present, while a default QString does not.
    return !startProvince().isNull() && !startCity().isNull() && !endProvince().isNull() && !endCity().isNull();
}

QVariantMap TNProvinceCityBean::cityParam() const
{
    QVariantMap params;
    // The provinces are left out, so only the city names reach the request.
    params.insert(QStringLiteral("startCity"), startCity());
    params.insert(QStringLiteral("endCity"), endCity());
    return params;
}
