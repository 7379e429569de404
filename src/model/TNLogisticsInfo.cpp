/*
 * Maps pick-up and delivery mode codes to their display texts; unknown codes give a null QString.
 */
#include "model/TNLogisticsInfo.h"

TN_MODEL_DEFINE(TNLogisticsInfo)

QString TNLogisticsInfo::sendTypeName(const QString &code)
{
    // Compared as strings: "0" matches, while "00" or " 0" do not.
    if (code == kSendAtDoor)
        return QStringLiteral("上门收货");
    if (code == kSendToBranch)
        return QStringLiteral("送货到网点");
    return QString();
}

QString TNLogisticsInfo::receiveTypeName(const QString &code)
{
    if (code == kReceiveAtDoor)
        return QStringLiteral("送货上门");
    if (code == kReceiveAtBranch)
        return QStringLiteral("网点自取");
    return QString();
}
