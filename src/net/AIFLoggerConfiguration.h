#pragma once
// Settings a request logger could send logs with; nothing creates one in this system.
#include <QString>

class AIFLoggerConfiguration
{
public:
    QString channelID;
    QString appKey;
    QString logAppName;
    QString serviceType;
    QString sendLogMethod;
    QString sendActionMethod;
    QString sendLogKey;
    QString sendActionKey;
};
