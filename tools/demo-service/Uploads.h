#pragma once
// Who uploaded which picture: "upload.do" records each stored file with its member in the uploads table, so
// endpoints that take picture addresses (ratings) accept only the caller's own uploads.
#include <QString>

namespace demo {

class Store;

namespace uploads {

// Whether `address` names a file this service stored ("…/files/upload/<name>") for `owner`.
bool isOwnUpload(Store &store, const QString &address, const QString &owner);
// Pictures decoded by "upload.do" so far (tests: whether a decoding ran).
qint64 picturesDecoded();

} // namespace uploads
} // namespace demo
