#pragma once
// "contactInfo/save.do" (form POST of the contact's dictionary): creates a contact, or changes the one named by
// "id". loadData sends nothing and answers 0 while a save is running.
#include "net/TNAPIManager.h"

class TNContactSaveAPIManager
    : public TNAPIManager<"contactInfo/save.do", RTAPIManagerRequestTypePOST, RTAPIRepeatPolicy::IgnoreWhileLoading>
{
};
