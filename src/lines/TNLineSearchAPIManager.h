#pragma once
// The line between two cities with its offers and carrier line, "line/search.do" (form POST of "startCity" and
// "endCity"); read with TNLineSearchReformer. Each new search cancels the one still running (also when the new
// parameters are then refused), whichever pointer calls loadData().
#include "net/TNAPIManager.h"

class TNLineSearchAPIManager
    : public TNAPIManager<"line/search.do", RTAPIManagerRequestTypePOST, RTAPIRepeatPolicy::CancelAndResend>
{
    // A QObject class of its own: its reformer checks the manager with qobject_cast.
    Q_OBJECT
};
