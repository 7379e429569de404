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

// The tape and texts of the last document gone, kept for the next answer of this thread: made anew they cost an
// allocation of about eight times the answer's size, faulted in again page by page. Only answers up to this size
// leave theirs. Under the address sanitizer every document is new, so that a value read after its
// document has gone is caught.
constexpr size_t kKeptDocumentCapacity = 512 * 1024;
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeepDocuments = false;
#else
constexpr bool kKeepDocuments = true;
#endif

struct SpareDocument {
    simdjson::dom::document document;
    bool held = false;
    ~SpareDocument() { gone = true; }
    static thread_local bool gone; // a document destroyed while the thread ends finds no spare
};
thread_local bool SpareDocument::gone = false;

SpareDocument &spareDocument()
{
    thread_local SpareDocument spare;
    return spare;
}

} // namespace

TNJsonDocument::TNJsonDocument() : d(std::make_unique<Data>())
{
    if (kKeepDocuments && !SpareDocument::gone) {
        SpareDocument &spare = spareDocument();
        if (spare.held) {
            d->document = std::move(spare.document);
            spare.held = false;
        }
    }
}

TNJsonDocument::~TNJsonDocument()
{
    if (kKeepDocuments && !SpareDocument::gone && d->document.capacity() <= kKeptDocumentCapacity) {
        SpareDocument &spare = spareDocument();
        if (!spare.held) {
            spare.document = std::move(d->document);
            spare.held = true;
        }
    }
}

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
