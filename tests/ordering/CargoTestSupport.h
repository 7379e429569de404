/*
 * Builds the test data the cargo tests share: cargo items whose format name follows from the
 * format number, a flat list of cargo-type nodes linked by parent ids, solid-colour images and
 * their PNG bytes, and a reader that splits a multipart/form-data body into parts so a test can
 * check what an upload sent. The helpers keep no state between calls, and each call builds fresh
 * values.
 */
#pragma once
// Helpers of the cargo tests: items, a cargo-type tree answer, multipart bodies read back, pictures made in memory.
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QVariantList>
#include <memory>
#include <optional>

#include "model/TNCargos.h"
#include "support/Pictures.h"

namespace cargotest {

// The format name is "重货" only for "0"; any other value, a null formatNo included, gives "泡货". A
// null formatNo, typeName or typeNo skips its setter, while an empty but non-null string is still
// set. The defaults {} are null, so omitted arguments leave those fields untouched.
inline std::shared_ptr<TNCargos> item(const QString &name, const QString &formatNo, std::optional<double> weight,
                                      std::optional<double> volume, qint64 count, const QString &typeName = {},
                                      const QString &typeNo = {})
{
    auto c = std::make_shared<TNCargos>();
    c->setName(name);
    if (!formatNo.isNull())
        c->setFormat_no(formatNo);
    c->setFormat_name(formatNo == QLatin1String("0") ? QStringLiteral("重货") : QStringLiteral("泡货"));
    c->setWeight(weight);
    c->setVolume(volume);
    c->setCount(count);
    if (!typeName.isNull())
        c->setType_name(typeName);
    if (!typeNo.isNull())
        c->setType_no(typeNo);
    return c;
}

// A three-level tree: 日用百货 > 家居用品 > 床上用品 / 厨房用具; 建材 without sub-types.
inline QVariantList cargoTypeTree()
{
    // A null parent leaves the "parent" key out entirely, which marks a top-level node such as
    // 日用百货 or 建材.
    auto node = [](const char *id, const char *parent, const char *name, int level) {
        QVariantMap m;
        m.insert("id", id);
        if (parent)
            m.insert("parent", parent);
        m.insert("name", QString::fromUtf8(name));
        m.insert("level", level);
        return QVariant(m);
    };
    return {node("1", nullptr, "日用百货", 1), node("11", "1", "家居用品", 2), node("111", "11", "床上用品", 3),
            node("112", "11", "厨房用具", 3), node("3", nullptr, "建材", 1)};
}

struct Part {
    QByteArray disposition;
    QByteArray contentType;
    QByteArray data;
    QByteArray name() const { return field("name"); }
    QByteArray fileName() const { return field("filename"); }
    QByteArray field(const QByteArray &key) const
    {
        // \b stops the key "name" from matching the tail of filename="...". A key that is absent
        // gives an empty result, because a failed match captures nothing.
        const QRegularExpression re(QStringLiteral("\\b%1=\"([^\"]*)\"").arg(QString::fromLatin1(key)));
        return re.match(QString::fromUtf8(disposition)).captured(1).toUtf8();
    }
};

// The parts of a multipart/form-data body with the boundary of its Content-Type.
inline QList<Part> parts(const QString &contentType, const QByteArray &body)
{
    QList<Part> found;
    const int at = contentType.indexOf(QStringLiteral("boundary="));
    // A content type without a boundary gives an empty list.
    if (at < 0)
        return found;
    // 9 is the length of "boundary=". The rest of the string is taken as the boundary, and every
    // delimiter in the body is "--" followed by it.
    const QByteArray boundary = "--" + contentType.mid(at + 9).toLatin1();
    int pos = body.indexOf(boundary);
    while (pos >= 0) {
        pos += boundary.size();
        // "--" right after a delimiter marks the closing one, so parsing ends there.
        if (body.mid(pos, 2) == "--")
            break;
        pos += 2; // CRLF
        const int headersEnd = body.indexOf("\r\n\r\n", pos);
        // The CRLF before the next delimiter belongs to that delimiter, so it is searched together
        // with it and kept out of the part's data.
        const int next = body.indexOf("\r\n" + boundary, headersEnd);
        // A truncated body stops the scan, and the parts found so far are returned.
        if (headersEnd < 0 || next < 0)
            break;
        Part part;
        for (const QByteArray &line : body.mid(pos, headersEnd - pos).split('\n')) {
            const QByteArray header = line.trimmed();
            if (header.toLower().startsWith("content-disposition:"))
                part.disposition = header.mid(20).trimmed();
            else if (header.toLower().startsWith("content-type:"))
                part.contentType = header.mid(13).trimmed();
        }
        // The data starts after the 4-byte blank line that ends the headers.
        part.data = body.mid(headersEnd + 4, next - headersEnd - 4);
        found << part;
        // Skipping only the CRLF leaves pos on the next delimiter, which the top of the loop then
        // steps over.
        pos = next + 2;
    }
    return found;
}

inline QImage picture(int width, int height, const QColor &color = QColor(0x3399CC))
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

inline QByteArray png(const QImage &image) { return tarn::test::encodePng(image); }

} // namespace cargotest
