#pragma once
// The text a screen shows for a failed call: the answer's "desc" only for a refused answer of this very call
// whose envelope is an object with a non-empty "desc"; else the screen's own fixed text.
#include <QString>

class RTAPIBaseManager;

namespace TNAnswerDesc {
QString failureText(const RTAPIBaseManager *manager, const QString &fallback);
} // namespace TNAnswerDesc
