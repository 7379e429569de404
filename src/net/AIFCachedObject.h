#pragma once
// One entry of the response cache: the answer's bytes and when they were last set.
#include <QByteArray>
#include <QDateTime>

class AIFCachedObject
{
public:
    AIFCachedObject() = default;
    explicit AIFCachedObject(const QByteArray &content);

    // Sets the bytes and stamps the present moment.
    void updateContent(const QByteArray &content);
    QByteArray content() const { return m_content; }
    QDateTime lastUpdateTime() const { return m_lastUpdateTime; }
    // More than 300 s since the last update (exactly 300 s is still fresh).
    bool isOutdated() const;
    bool isEmpty() const { return m_content.isNull(); }

    static constexpr qint64 kLifetimeSeconds = 300;
    // The program's clock (fd::Clock), in UTC.
    static QDateTime now();

private:
    QByteArray m_content;
    QDateTime m_lastUpdateTime;
};
