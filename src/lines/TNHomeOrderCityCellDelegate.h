#pragma once
#include "platform/foundation/WeakTarget.h"
// What the city pair row asks of the screen that shows it.
class TNHomeOrderCityCell;

class TNHomeOrderCityCellDelegate : public virtual fd::WeakTarget
{
public:
    virtual ~TNHomeOrderCityCellDelegate() = default;
    // The row's line was swapped in place; read cell->line(). A delegate that does not override it is told nothing.
    virtual void didAddressChanged(TNHomeOrderCityCell *cell) { (void)cell; }
    // The start half, respectively the end half, was tapped: open the province and city picker for that side.
    virtual void shouldSelectStartCity() = 0;
    virtual void shouldSelectEndCity() = 0;
};
