#pragma once
// Counts the writes of one file as the system sees them: each write of the program makes a fresh file and gives it
// the name, a rename into the folder that is reported to a watch on the folder (inotify) by the time the write
// returns. The system merges an event with the same one just before it: the fresh files' making is watched too, so
// that the renames of writes in a row are told apart.
//   FileWrites writes(store.filePath());
//   store.save();
//   EXPECT_EQ(writes.count(), 1);
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cerrno>
#include <climits>
#include <cstring>
#include <sys/inotify.h>
#include <unistd.h>

namespace tarn::test {

class FileWrites
{
public:
    explicit FileWrites(const QString &path) : m_name(QFile::encodeName(QFileInfo(path).fileName()))
    {
        m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
        if (m_fd >= 0 && ::inotify_add_watch(m_fd, folder.constData(), IN_MOVED_TO | IN_CREATE) < 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~FileWrites()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileWrites(const FileWrites &) = delete;
    FileWrites &operator=(const FileWrites &) = delete;

    bool isValid() const { return m_fd >= 0; }
    // The writes of the file since the watch began; -1 when it could not be watched.
    int count()
    {
        if (m_fd < 0)
            return -1;
        alignas(inotify_event) char buffer[64 * (sizeof(inotify_event) + NAME_MAX + 1)];
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            for (ssize_t at = 0; at < n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                if ((event->mask & IN_MOVED_TO) && event->len > 0 && std::strcmp(event->name, m_name.constData()) == 0)
                    ++m_count;
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return m_count;
    }

private:
    QByteArray m_name;
    int m_fd = -1;
    int m_count = 0;
};

} // namespace tarn::test
