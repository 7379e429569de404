#pragma once
// Who uploaded which picture: "upload.do" records the member of each stored file, so endpoints that take picture
// addresses (ratings) accept only the caller's own uploads.
#include <QString>

namespace demo {

class Store;

namespace uploads {

// Records that `owner` (a member's phone) uploaded the stored file `name`.
bool recordOwner(Store &store, const QString &name, const QString &owner);
// Whether `address` names a file this service stored ("…/files/upload/<name>") for `owner`.
bool isOwnUpload(Store &store, const QString &address, const QString &owner);

} // namespace uploads
} // namespace demo
