#pragma once
// "index/home.do" (form POST, no parameters): the home's hot lines and banner pictures; read with TNHomeReformer.
// Each load replaces the one still running: the running request is cancelled and reports nothing.
#include "net/RTAPIBaseManager.h"

class TNAPIHomeManager : public RTAPIBaseManager
{
    Q_OBJECT
public:
    TNAPIHomeManager();

    QString methodName() const override;
    QString serviceType() const override;
    RTAPIManagerRequestType requestType() const override;
};
