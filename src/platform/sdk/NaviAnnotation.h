#pragma once
// Route sample class: a point annotation of a route step with the route's type (0 driving, 1 walking, 2 bus).
#include "platform/sdk/MapPointAnnotation.h"

namespace sdk {

class NaviAnnotation : public MapPointAnnotation
{
public:
    int type() const { return m_type; }
    void setType(int type) { m_type = type; }

private:
    int m_type = 0;
};

} // namespace sdk
