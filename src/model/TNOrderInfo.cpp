/*
 * Gives the filter text of an outer status and the name of a pay type; any other value gives a
 * null QString.
 */
#include "model/TNOrderInfo.h"

TN_MODEL_DEFINE(TNOrderInfo)

QString TNOrderInfo::outerStatusText(qint64 outerStatus)
{
    // Only exact values match: a value with two flags set, such as 0x80 | 0x200 = 640, gets no
    // text.
    switch (outerStatus) {
    case kOuterStatusAll:
        return QStringLiteral("全部");
    case kOuterStatusWaitPay:
        return QStringLiteral("待付款");
    case kOuterStatusWaitLoad:
        return QStringLiteral("待装货");
    case kOuterStatusInTransport:
        return QStringLiteral("运输中");
    case kOuterStatusCompleted:
        return QStringLiteral("已完成");
    default:
        return QString();
    }
}

QString TNOrderInfo::payTypeName(qint64 payType)
{
    if (payType == kPayTypeNow)
        return QStringLiteral("现付");
    if (payType == kPayTypeMonthly)
        return QStringLiteral("月结");
    return QString();
}
