#pragma once
// Decodes the pictures that the first screen shows on a thread of its own while the UI thread builds that screen,
// into the cache that Image::named reads. The UI thread never waits for it: a picture that it asks for before the
// thread has it is decoded on the UI thread, as it would be anyway. Made after the application object (the
// screen's density decides how a JPEG is decoded); its end waits for the thread, long done by then.
#include <QString>
#include <QStringList>
#include <thread>

namespace tk {

class ImageWarmUp
{
public:
    explicit ImageWarmUp(const QStringList &names, const QString &bundle = {});
    ~ImageWarmUp();
    ImageWarmUp(const ImageWarmUp &) = delete;
    ImageWarmUp &operator=(const ImageWarmUp &) = delete;

private:
    std::thread m_thread;
};

} // namespace tk
