#pragma once
// An answer parsed once with simdjson. Its values are read in place (TNJsonValue); the QVariant form is built
// only for callers that ask for it.
#include "model/TNJsonValue.h"

#include <QByteArrayView>
#include <memory>

class TNJsonDocument {
public:
    ~TNJsonDocument();
    TNJsonDocument(const TNJsonDocument &) = delete;
    TNJsonDocument &operator=(const TNJsonDocument &) = delete;

    // The parsed bytes, or nullptr when they are no JSON object or array: not JSON, truncated, nested deeper
    // than the parser's limit, invalid UTF-8, a number out of range.
    static std::shared_ptr<const TNJsonDocument> parse(QByteArrayView bytes);

    // the object or array at the top; valid while this document lives
    const TNJsonValue &root() const { return m_root; }
    QVariant toVariant() const { return m_root.toVariant(); }

private:
    struct Data;
    TNJsonDocument();
    std::unique_ptr<Data> d;
    TNJsonValue m_root;
};
