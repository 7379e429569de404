#include "model/TNJsonDocument.h"

#include "model/TNJsonValueAccess.h"

struct TNJsonDocument::Data {
    simdjson::dom::document document;
};

namespace {

// The parser keeps buffers sized for the largest answer it has read; one that grew past this is let go.
constexpr size_t kKeptParserCapacity = 4 * 1024 * 1024;

simdjson::dom::parser &sharedParser()
{
    thread_local simdjson::dom::parser parser;
    return parser;
}

} // namespace

TNJsonDocument::TNJsonDocument() : d(std::make_unique<Data>()) {}

TNJsonDocument::~TNJsonDocument() = default;

std::shared_ptr<const TNJsonDocument> TNJsonDocument::parse(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return nullptr;
    std::shared_ptr<TNJsonDocument> doc(new TNJsonDocument);
    simdjson::dom::parser &parser = sharedParser();
    simdjson::dom::element root;
    // the bytes are copied into a padded buffer: a QByteArray gives no padding guarantee
    const simdjson::error_code error =
        parser.parse_into_document(doc->d->document, reinterpret_cast<const uint8_t *>(bytes.data()),
                                   static_cast<size_t>(bytes.size()), true)
            .get(root);
    if (parser.capacity() > kKeptParserCapacity)
        parser = simdjson::dom::parser();
    if (error)
        return nullptr;
    const simdjson::dom::element_type type = root.type();
    if (type != simdjson::dom::element_type::OBJECT && type != simdjson::dom::element_type::ARRAY)
        return nullptr;
    doc->m_root = TNJsonValueAccess::make(root);
    return doc;
}
