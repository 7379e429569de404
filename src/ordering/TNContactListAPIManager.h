#pragma once
// "contactInfo/query.do" (form POST, no parameters of its own): the logged-in member's contacts.
#include "net/TNAPIManager.h"

class TNContactListAPIManager : public TNAPIManager<"contactInfo/query.do">
{
};
