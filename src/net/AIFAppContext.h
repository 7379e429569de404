#pragma once
// The process-wide device context: the values behind the common request parameters, and whether the network
// is reachable. Creating it starts the reachability monitor and the location singleton.
#include <QString>
#include <QVariantMap>

class AIFAppContext
{
public:
    // Created on first call. A call made again on the same thread while the first is still creating (the
    // location singleton asks for reachability) answers the instance already stored.
    static AIFAppContext *sharedInstance();
    // Forgets every value taken at first use and the page numbers, as at start: the next read takes them anew.
    void reset();
    // Tests: lets the process's context go; the next sharedInstance() creates it anew, starting the location
    // singleton as at start.
    static void releaseShared();

    // Values taken at first use and kept for the process.
    QString m();       // device model, URL-escaped once
    QString o();       // system name, URL-escaped once
    QString v();       // system version
    QString cv();      // build number; "" when absent
    QString macid();   // MD5 of the hardware address, or "macaddress_empty"
    QString uuid();    // the device UUID
    QString udid2();
    QString uuid2();
    QString from();    // "mobile"
    QString ostype2(); // "ios<major>"
    QString channelID() const { return m_channelID; }
    void setChannelID(const QString &v) { m_channelID = v; }
    QString appName() const { return m_appName; }
    void setAppName(const QString &v) { m_appName = v; }

    // Computed on every read.
    QString cid();   // the location singleton's current city id ("-1" while none is selected)
    QString qtime(); // local time "yyyyMMddHHmmss"
    QString i() { return uuid(); }
    QString pm() const { return m_channelID; }

    // Values of the log parameter set (which nothing sends).
    QString guid();
    QString net();
    QString ip();
    QString pmodel();
    QString geo();
    QString gcid();
    QString ct();
    QString uid() const { return m_uid; }
    QString chatid() const { return m_chatid; }
    QString ccid() const { return m_ccid; }

    QString currentPageNumber() const { return m_currentPageNumber; }
    // The old value moves into bp().
    void setCurrentPageNumber(const QString &value);
    QString bp() const { return m_bp; }

    // Not yet known counts as reachable.
    bool isReachable() const;

    // URL-escapes the characters not allowed in a URL, as UTF-8 (a space becomes %20).
    static QString escapedForUrl(const QString &text);

private:
    AIFAppContext() = default;
    QString m_m, m_o, m_v, m_cv, m_macid, m_uuid, m_from, m_ostype2;
    QString m_qtime;          // qtime() of the second m_qtimeSecond
    qint64 m_qtimeSecond = 0;
    bool m_mSet = false, m_oSet = false, m_vSet = false, m_cvSet = false, m_macidSet = false;
    QString m_guid, m_net, m_ip, m_pmodel;
    bool m_netSet = false, m_ipSet = false;
    QString m_channelID = QStringLiteral("A01");
    QString m_appName = QStringLiteral("i-tarn");
    QString m_uid, m_chatid, m_ccid;
    QString m_currentPageNumber = QStringLiteral("-1");
    QString m_bp = QStringLiteral("-1");
};
