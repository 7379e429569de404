#pragma once
// A public map-directions web service (setting TARN_MAP_DIRECTIONS_URL); no manager names it.
#include "net/AIFService.h"

class AIFServiceGoogleMapDirections : public AIFService
{
public:
    QString publicKey() const override;
    QString privateKey() const override;
    // An http URL whose path is "/maps/api/".
    QString apiBaseUrl() const override;
    // "directions/json"
    QString apiVersion() const override;
    bool isOnline() const { return true; }
};
