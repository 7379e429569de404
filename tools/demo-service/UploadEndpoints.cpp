// Pictures: "upload.do" takes the logged-in member's picture (the first file part of a multipart POST), checks
// that it is a picture of at most 10 MB that decodes within a pixel cap, keeps it in the data folder under a name
// of its own making, notes the address it answers ("data"."source_path") as the member's, so an order may name
// it; "files/upload/<name>" serves the kept pictures, so thumbnails load back. The picture is decoded before the
// service's lock is taken: a small file may decode to many pixels, and other requests must not wait for that.
#include <httplib.h>

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>
#include <QUuid>

#include <atomic>
#include <mutex>

#include "DemoSchema.h"
#include "DemoService.h"
#include "DemoStore.h"
#include "Uploads.h"

namespace demo {
namespace {

constexpr qint64 kMaxPictureBytes = 10 * 1024 * 1024;
// A header may claim any size: pictures beyond this many pixels are refused before they are decoded.
constexpr qint64 kMaxPixels = 40'000'000;

Schema uploadsSchema({QStringLiteral("25-uploads"),
                      {QStringLiteral("CREATE TABLE IF NOT EXISTS uploads ("
                                      " name TEXT PRIMARY KEY,"
                                      " owner TEXT NOT NULL,"
                                      " address TEXT NOT NULL,"
                                      " created INTEGER NOT NULL DEFAULT 0)"),
                       QStringLiteral("CREATE INDEX IF NOT EXISTS uploads_owner ON uploads (owner, address)")}});
const QString kFilesPrefix = QStringLiteral("files/upload");

struct Kind {
    const char *format; // as QImageReader names it
    const char *extension;
    const char *contentType;
};
const Kind kKinds[] = {
    {"jpeg", "jpg", "image/jpeg"}, {"png", "png", "image/png"},   {"gif", "gif", "image/gif"},
    {"bmp", "bmp", "image/bmp"},   {"webp", "webp", "image/webp"},
};

enum class Decoded { Picture, NotAPicture, TooLarge };

std::atomic<qint64> g_decoded{0};

// Decodes the picture whole (a header alone proves nothing) once its claimed size is within the cap.
Decoded decode(const QByteArray &bytes, const Kind *&kind)
{
    kind = nullptr;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (!reader.canRead() || !reader.size().isValid() || reader.size().isEmpty())
        return Decoded::NotAPicture;
    const QByteArray format = reader.format().toLower();
    for (const Kind &k : kKinds)
        if (format == k.format)
            kind = &k;
    if (!kind)
        return Decoded::NotAPicture;
    if (qint64(reader.size().width()) * reader.size().height() > kMaxPixels)
        return Decoded::TooLarge;
    const bool read = !reader.read().isNull();
    ++g_decoded;
    return read ? Decoded::Picture : Decoded::NotAPicture;
}

const Kind *kindOfName(const QString &name)
{
    // Only names this service made: no path parts, no other files of the folder.
    static const QRegularExpression made(QStringLiteral("^[0-9a-f]{32}\\.([a-z]+)$"));
    const QRegularExpressionMatch match = made.match(name);
    if (!match.hasMatch())
        return nullptr;
    for (const Kind &kind : kKinds)
        if (match.captured(1) == QLatin1String(kind.extension))
            return &kind;
    return nullptr;
}

QString uploadsFolder(const Store &store) { return QDir(store.folder()).filePath(QStringLiteral("uploads")); }

// The address the caller reached this service at, for links back to it; the loopback address when the request
// named none that looks like a host.
QString baseAddress(const Call &call)
{
    static const QRegularExpression host(
        QStringLiteral("^[A-Za-z0-9.\\-]+(:[0-9]{1,5})?$|^\\[[0-9A-Fa-f:.]+\\](:[0-9]{1,5})?$"));
    const QString named = QString::fromStdString(call.request.get_header_value("Host"));
    const QString address = host.match(named).hasMatch() ? named : QStringLiteral("127.0.0.1");
    return QStringLiteral("http://") + address;
}


// The owners were once also kept in a table of their own; the uploads table is the one record now.
Schema dropUploadOwnersSchema({QStringLiteral("26-upload-owners-dropped"),
                               {QStringLiteral("DROP TABLE IF EXISTS upload_owners")}});

void registerUploads(DemoService &service)
{
    Store *store = &service.store();
    DemoService *svc = &service;

    service.addForMember(QStringLiteral("upload.do"), [store, svc](const Call &call, const Member &member) {
        if (call.request.files.empty())
            return Answer::refuse(QStringLiteral("请选择图片"));
        const httplib::MultipartFormData &part = call.request.files.begin()->second;
        if (qint64(part.content.size()) > kMaxPictureBytes)
            return Answer::refuse(QStringLiteral("图片不能超过10MB"));
        const QByteArray bytes = QByteArray::fromStdString(part.content);
        const Kind *kind = nullptr;
        switch (decode(bytes, kind)) {
        case Decoded::NotAPicture:
            return Answer::refuse(QStringLiteral("只能上传图片"));
        case Decoded::TooLarge:
            return Answer::refuse(QStringLiteral("图片尺寸过大"));
        case Decoded::Picture:
            break;
        }
        std::lock_guard guard(svc->lock());
        const QString folder = uploadsFolder(*store);
        const QString name = QUuid::createUuid().toString(QUuid::Id128) + '.' + QLatin1String(kind->extension);
        QSaveFile file(QDir(folder).filePath(name));
        if (!QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()
            || !file.commit())
            return Answer::fail(QStringLiteral("QZ50000"), QStringLiteral("上传失败"));
        const QString address = baseAddress(call) + '/' + kFilesPrefix + '/' + name;
        if (!store->exec(QStringLiteral("INSERT INTO uploads (name, owner, address, created) VALUES (?, ?, ?, ?)"),
                         {name, member.phone, address,
                          QDateTime::currentMSecsSinceEpoch()})) {
            QFile::remove(QDir(folder).filePath(name));
            return Answer::fail(QStringLiteral("QZ50000"), QStringLiteral("上传失败"));
        }
        QVariantMap data;
        data.insert(QStringLiteral("source_path"), address);
        return Answer::ok(data);
    }, {}, DemoService::Locking::Own); // the store under the service's lock, the decoding outside it

    service.addFiles(kFilesPrefix, [store](const Call &, const QString &name) {
        FileAnswer answer;
        const Kind *kind = kindOfName(name);
        if (!kind)
            return answer;
        QFile file(QDir(uploadsFolder(*store)).filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            return answer;
        answer.found = true;
        answer.contentType = kind->contentType;
        answer.body = file.readAll();
        return answer;
    });
}

Module uploadsModule(registerUploads);

} // namespace

namespace uploads {

qint64 picturesDecoded() { return g_decoded.load(); }

bool isOwnUpload(Store &store, const QString &address, const QString &owner)
{
    const QUrl url(address);
    const QString prefix = QLatin1Char('/') + kFilesPrefix + QLatin1Char('/');
    const QString path = url.path();
    if (!url.isValid() || !path.startsWith(prefix) || url.hasQuery() || url.hasFragment())
        return false;
    const QString name = path.mid(prefix.size());
    if (!kindOfName(name))
        return false;
    return owns(store, Owned::UploadName, name, owner);
}

} // namespace uploads
} // namespace demo
