#pragma once
// The place list of the "Address" property list, read once per process. A manager in form only: it never sends
// anything (no method, no service); its kept answer is the whole parsed file, read with TNProvinceReformer.
#include <QVariantMap>
#include <memory>

#include "net/AIFPListManager.h"
#include "net/RTAPIBaseManager.h"

class TNAPIProvinceManager : public RTAPIBaseManager
{
    Q_OBJECT
public:
    // The process's instance, made on first use.
    static std::shared_ptr<TNAPIProvinceManager> instance();
    TNAPIProvinceManager();

    const AIFPListManager &plistManager() const { return m_plistManager; }
    // The whole parsed file; empty when it is missing or unreadable.
    QVariantMap provinces() const { return m_provinces; }
    void loadAddressDataFromPlist();

    // The parsed file instead of a server answer (call these on the province manager's own type).
    QVariant fetchedRawData() const { return m_provinces; }
    QVariant fetchDataWithReformer(RTAPIManagerCallbackDataReformer *reformer);

    QString methodName() const override { return {}; }
    QString serviceType() const override { return {}; }
    RTAPIManagerRequestType requestType() const override { return RTAPIManagerRequestTypeGET; }

private:
    AIFPListManager m_plistManager;
    QVariantMap m_provinces;
};
