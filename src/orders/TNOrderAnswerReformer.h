#pragma once
// The one reformer of the process for an answer of the orders' service read into a shared result: `Derived` reads
// both forms of the answer with its static resultOf() (the dictionary and the parsed JSON), and the reformer hands
// that result on as a QVariant.
#include <QVariant>

#include "net/RTAPIManagerCallbackDataReformer.h"

template <class Derived>
class TNOrderAnswerReformer : public RTAPIManagerCallbackDataReformer
{
public:
    static Derived *instance()
    {
        static Derived reformer; // made once, thread-safe
        return &reformer;
    }

    QVariant reformData(RTAPIBaseManager *, const QVariant &data) override
    {
        return QVariant::fromValue(Derived::resultOf(data));
    }
    // The same read straight from the parsed answer.
    QVariant reformJson(RTAPIBaseManager *, const TNJsonValue &answer) override
    {
        return QVariant::fromValue(Derived::resultOf(answer));
    }
};
