#pragma once
// Numbers of an order as its rows show them: whole parts without overflow (a value beyond the range shows the
// range's end, not garbage), and the transit-time text of the header.
#include <QString>
#include <optional>

namespace TNOrderNumbers {

// The number with its fraction dropped (toward zero); 0 for NaN; the nearest end of the 64-bit range beyond it.
qint64 wholePart(double value);
// "待确认" below 1 hour, else "<hours>小时".
QString hoursText(qint64 hours);

} // namespace TNOrderNumbers
