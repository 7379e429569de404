#pragma once
// A cargo-type node with its child types; the picker's tree builder fills `sub` from the parent ids.
#include "model/TNCargoType.h"

#define TN_CARGO_TYPE_VO_PROPERTIES(P)                               \
    /* kind                          property  setter    JSON key */ \
    P(LazyModelList<TNCargoTypeVo>,  sub,      setSub,   "sub")

class TNCargoTypeVo : public TNCargoType {
    TN_MODEL(TNCargoTypeVo, TNCargoType, TN_CARGO_TYPE_VO_PROPERTIES)
};
