#pragma once
// What every manager subclass states about its call: method path, service and request kind.
#include <QString>
#include <QVariantMap>

// How a load is sent (wire layouts in AIFRequestGenerator). Values above 4 send nothing, like the upload kind.
enum RTAPIManagerRequestType : quint64 {
    RTAPIManagerRequestTypeRestfulGET = 0,
    RTAPIManagerRequestTypeRestfulPOST = 1,
    RTAPIManagerRequestTypeUpload = 2, // sent only by uploadData()
    RTAPIManagerRequestTypeGET = 3,
    RTAPIManagerRequestTypePOST = 4,
};

// What a manager does with a new load or upload while one of its requests is still running. Applied by the base,
// so it holds whichever pointer the call comes through.
enum class RTAPIRepeatPolicy {
    SendEvery,          // every call sends (the base's default)
    IgnoreWhileLoading, // answers 0 and sends nothing, asks nothing
    CancelAndResend,    // cancels the running requests (they report nothing), then sends
};

class RTAPIManager
{
public:
    virtual ~RTAPIManager() = default;

    // The path below the service's base URL, e.g. "member/login.do".
    virtual QString methodName() const = 0;
    // Class name of the service description, "TNServiceTarn" for every endpoint of the system.
    virtual QString serviceType() const = 0;
    virtual RTAPIManagerRequestType requestType() const = 0;

    // Optional; RTAPIBaseManager supplies them (empty kept answer; parameters unchanged; no caching).
    virtual void cleanData() = 0;
    virtual QVariantMap reformParams(const QVariantMap &params) = 0;
    virtual bool shouldCache() const = 0;
};
