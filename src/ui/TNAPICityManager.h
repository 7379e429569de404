#pragma once
// The cities of one province of the place list. Nothing in the program calls it; kept with the place models.
#include <QList>
#include <memory>

#include "model/TNAddress.h"
#include "net/RTAPIBaseManager.h"
#include "platform/ui/IndexPath.h"

class TNAPICityManager : public RTAPIBaseManager
{
    Q_OBJECT
public:
    static std::shared_ptr<TNAPICityManager> instance();

    // The cities of the province at the index path's row, as the reformer splits the place list into
    // "provinces"; empty for a row outside the list.
    QList<std::shared_ptr<TNAddress>> citiesOfProvinceIndexPath(const tk::IndexPath &indexPath,
                                                                RTAPIManagerCallbackDataReformer *reformer);

    QString methodName() const override { return QStringLiteral("_method"); }
    QString serviceType() const override { return QString(""); }
    RTAPIManagerRequestType requestType() const override { return RTAPIManagerRequestTypePOST; }
};
