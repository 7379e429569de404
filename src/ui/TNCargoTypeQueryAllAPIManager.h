#pragma once
// The whole cargo-type tree as a flat list, "cargoType/queryAllCargoType.do" (form POST, no parameters); the
// answer is kept in the response cache, so pickers opened within five minutes send nothing.
#include "net/TNAPIManager.h"

class TNCargoTypeQueryAllAPIManager
    : public TNAPIManager<"cargoType/queryAllCargoType.do", RTAPIManagerRequestTypePOST, RTAPIRepeatPolicy::SendEvery>
{
public:
    bool shouldCache() const override { return true; }
};
