/*
 * Turns a message kind into its inbox title; any value outside 1 to 3 gives a null QString.
 */
#include "model/TNMessage.h"

TN_MODEL_DEFINE(TNMessage)

QString TNMessage::typeName(qint64 type)
{
    switch (type) {
    case kTypeOrder:
        return QStringLiteral("运单消息");
    case kTypeSystem:
        return QStringLiteral("系统消息");
    case kTypePromotion:
        return QStringLiteral("优惠消息");
    default:
        return QString();
    }
}
