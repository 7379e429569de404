#pragma once
// What a service description answers. A null text means "none at all" (e.g. no public key), "" means empty.
#include <QString>

class AIFServiceProtocal
{
public:
    virtual ~AIFServiceProtocal() = default;
    virtual QString publicKey() const = 0;
    virtual QString privateKey() const = 0;
    virtual QString apiBaseUrl() const = 0;
    virtual QString apiVersion() const = 0;
};
