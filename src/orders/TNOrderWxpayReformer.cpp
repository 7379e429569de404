/*
 * Turns the pay answer into a WeChat PayReq from either a QVariant tree or a TNJsonValue; both
 * overloads read the same seven keys of "data" into the same setters.
 */
#include "orders/TNOrderWxpayReformer.h"

#include "model/TNBaseBean.h"

std::shared_ptr<sdk::PayReq> TNOrderWxpayReformer::resultOf(const QVariant &answer)
{
    auto request = std::make_shared<sdk::PayReq>();
    const QVariantMap *envelope = tn::asMap(answer);
    // An answer that is not a map leaves dataValue empty.
    const QVariant dataValue = envelope ? envelope->value(QStringLiteral("data")) : QVariant();
    const QVariantMap *data = tn::asMap(dataValue);
    if (!data)
        return request;
    const auto text = [data](const char *key) { return data->value(QString::fromLatin1(key)).toString(); };
    // The "appid" value goes to setOpenID(); a missing key gives an empty text.
    request->setOpenID(text("appid"));
    request->setPartnerId(text("partnerid"));
    request->setPrepayId(text("prepayid"));
    request->setNonceStr(text("noncestr"));
    // A missing or non-numeric timestamp reads as 0. For example, "42" and 42 both give 42 before
    // the cast to qint32.
    request->setTimeStamp(qint32(data->value(QStringLiteral("timestamp")).toLongLong()));
    request->setPackage(text("package"));
    request->setSign(text("sign"));
    return request;
}

std::shared_ptr<sdk::PayReq> TNOrderWxpayReformer::resultOf(const TNJsonValue &answer)
{
    auto request = std::make_shared<sdk::PayReq>();
    const TNJsonValue data = answer.value("data");
    // Any "data" that is not an object, a missing one included, gives the empty but non-null
    // request.
    if (!data.isObject())
        return request;
    // Texts as the dictionary form gives them (a number as its text), so both readers agree.
    const auto text = [&data](const char *key) { return data.value(key).toScalarVariant().toString(); };
    request->setOpenID(text("appid"));
    request->setPartnerId(text("partnerid"));
    request->setPrepayId(text("prepayid"));
    request->setNonceStr(text("noncestr"));
    request->setTimeStamp(qint32(data.value("timestamp").toScalarVariant().toLongLong()));
    request->setPackage(text("package"));
    request->setSign(text("sign"));
    return request;
}
