#pragma once
// "member/saveAvatar.do" (form POST of "avatar", the address of an uploaded picture): the member's new avatar.
#include "net/RTAPIBaseManager.h"

class TNAPIAvatarSaveManager : public RTAPIBaseManager
{
    Q_OBJECT
public:
    TNAPIAvatarSaveManager();

    QString methodName() const override;
    QString serviceType() const override;
    RTAPIManagerRequestType requestType() const override;
};
