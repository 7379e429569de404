#pragma once
// The service of all endpoints: the API base URL (setting TARN_API_BASE_URL), empty version and keys (public key:
// setting TARN_API_PUBLIC_KEY, empty by default).
#include "net/AIFService.h"

class TNServiceTarn : public AIFService
{
public:
    QString publicKey() const override;
    QString privateKey() const override;
    // Scheme and host, no path and no trailing slash.
    QString apiBaseUrl() const override;
    QString apiVersion() const override;

    // The built-in base URL (the demo service's usual address).
    static QString defaultApiBaseUrl();
};
