#pragma once
// "orderTrack/list.do": form POST of "orderNo"; the answer's "data" lists the trace entries with their track points.
#include "net/RTAPIBaseManager.h"

class TNAPIOrderTraceListManager : public RTAPIBaseManager
{
    Q_OBJECT
public:
    // Each load sends; nothing is cached.
    TNAPIOrderTraceListManager();

    QString methodName() const override;
    QString serviceType() const override;
    RTAPIManagerRequestType requestType() const override;
};
