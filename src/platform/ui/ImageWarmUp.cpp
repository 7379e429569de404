#include "platform/ui/ImageWarmUp.h"

#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"

#include <system_error>

namespace tk {

ImageWarmUp::ImageWarmUp(const QStringList &names, const QString &bundle)
{
    if (names.isEmpty())
        return;
    const qreal scale = Screen::scale();
    try {
        m_thread = std::thread([names, bundle, scale] {
            for (const QString &name : names)
                Image::decodeAhead(name, bundle, scale);
        });
    } catch (const std::system_error &) {
        // No thread to be had: each picture is decoded when it is first shown, as it would be anyway.
    }
}

ImageWarmUp::~ImageWarmUp()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace tk
