#pragma once
// Opens web addresses in the browser and "tel://" addresses in the dialler; tests record instead of opening.
#include <QList>
#include <QUrl>

namespace fd {

class UrlOpener
{
public:
    // The process's opener, created on first use.
    static UrlOpener &instance();

    // Whether the address can be opened: http, https and tel addresses (QUrl lower-cases the scheme).
    bool canOpen(const QUrl &url) const;
    // Opens the address; answers false when it cannot be opened. In recording mode it only records.
    bool open(const QUrl &url);
    // Tests: record the addresses instead of handing them to the system.
    void recordInsteadOfOpening(bool record);
    // The addresses opened (or recorded) so far, oldest first.
    QList<QUrl> openedUrls() const;
    // Forgets the recorded addresses.
    void clearOpenedUrls();

private:
    UrlOpener();
    bool m_record = false;
    QList<QUrl> m_opened;
};

} // namespace fd
