#pragma once
// "member/saveAvatar.do" (form POST of "avatar", the address of an uploaded picture): the member's new avatar.
#include "net/TNAPIManager.h"

class TNAPIAvatarSaveManager
    : public TNAPIManager<"member/saveAvatar.do", RTAPIManagerRequestTypePOST, RTAPIRepeatPolicy::SendEvery>
{
};
