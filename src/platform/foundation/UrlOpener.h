#pragma once
// Opens web addresses in the browser and "tel://" addresses in the dialler; tests record instead of opening.
#include <QList>
#include <QStringList>
#include <QUrl>
#include <functional>

namespace fd {

class UrlOpener
{
public:
    // The process's opener, created on first use.
    static UrlOpener &instance();

    // Whether the address can be opened: http, https and tel addresses (scheme in any case).
    bool canOpen(const QUrl &url) const;
    bool canOpen(const QString &address) const;
    // Opens the address; answers false when it cannot be opened. In recording mode it only records.
    bool open(const QUrl &url);
    // The same for an address given as text. Use this for "tel://<number>": QUrl reads an all-digit host as an
    // IPv4 number ("tel://4008001234" becomes "tel://238.229.62.210"), the text form keeps the number as it is.
    bool open(const QString &address);
    // Tests: record the addresses instead of handing them to the system.
    void recordInsteadOfOpening(bool record);
    // Tests: while recording, the system has no handler for the addresses (open answers false, as it does on a
    // machine without a dialler or a browser).
    void failForTesting(bool fail) { m_fail = fail; }

    // Told when the system could not open an address it was handed (no dialler, no browser), so the person can
    // be shown the number or address to use by hand. `isTel`: a number to call.
    using UnopenedHandler = std::function<void(const QString &shown, bool isTel)>;
    void setUnopenedHandler(UnopenedHandler handler) { m_unopened = std::move(handler); }
    // The addresses opened (or recorded) so far, oldest first.
    QList<QUrl> openedUrls() const;
    // The same addresses as the texts that were opened (exact for "tel://" numbers).
    QStringList openedAddresses() const;
    // Forgets the recorded addresses.
    void clearOpenedUrls();

private:
    UrlOpener();
    bool m_record = false;
    bool m_fail = false;
    UnopenedHandler m_unopened;
    QStringList m_opened;
};

} // namespace fd
