/*
 * Pairs a province node with a city node and renders them as one display string.
 */
#include "model/TNAddressBean.h"

TN_MODEL_DEFINE(TNAddressBean)

std::shared_ptr<TNAddressBean> TNAddressBean::initWithProvince(const std::shared_ptr<TNAddress> &province,
                                                               const std::shared_ptr<TNAddress> &city)
{
    auto bean = std::make_shared<TNAddressBean>();
    bean->setProvince(province);
    bean->setCity(city);
    return bean;
}

QString TNAddressBean::addressFormatted() const
{
    // This is pointer equality: when one node was picked for both, its full name appears once, not
    // twice.
    if (province() && province() == city())
        return province()->fullname();
    QString text = QLatin1String("");
    if (province() && !province()->fullname().isNull())
        text += province()->fullname();
    // Without a province the text starts with the blank, e.g. " X" for a city whose full name is
    // X.
    if (city() && !city()->fullname().isNull())
        text += QLatin1Char(' ') + city()->fullname();
    return text;
}
