#pragma once
// A typed reformer: makes the owner's result straight from the parsed answer (no QVariant form of the answer is
// built). RTAPIBaseManager::fetch<T>(reformer) answers its result; a result of another type does not compile.
#include "model/TNJsonValue.h"

class RTAPIBaseManager;

template <class T>
class TNReformer
{
public:
    virtual ~TNReformer() = default;
    // `answer` is invalid when the kept answer was no JSON (or there is none); valid only during the call.
    virtual T reform(RTAPIBaseManager *manager, const TNJsonValue &answer) = 0;
};
