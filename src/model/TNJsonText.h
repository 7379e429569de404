#pragma once
// A value of a parsed answer written back as compact JSON text, to be kept after its document is gone and read
// again with TNJsonDocument::parse (which gives the same values: numbers keep their integer or double form).
#include <QByteArray>

class TNJsonValue;

namespace TNJsonText {
// The value's JSON without white space; empty for no value.
QByteArray compact(const TNJsonValue &value);
} // namespace TNJsonText
