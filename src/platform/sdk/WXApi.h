#pragma once
// The WeChat client library: registration, app checks, pay request and the callback URL that brings its answer.
#include <QString>
#include <QUrl>
#include "platform/foundation/WeakTarget.h"

namespace sdk {

class BaseReq
{
public:
    virtual ~BaseReq() = default;
};

// A pay request, filled from the server's signed pay data.
class PayReq : public BaseReq
{
public:
    QString openID() const { return m_openID; } // the application id
    void setOpenID(const QString &v) { m_openID = v; }
    QString partnerId() const { return m_partnerId; }
    void setPartnerId(const QString &v) { m_partnerId = v; }
    QString prepayId() const { return m_prepayId; }
    void setPrepayId(const QString &v) { m_prepayId = v; }
    QString nonceStr() const { return m_nonceStr; }
    void setNonceStr(const QString &v) { m_nonceStr = v; }
    qint32 timeStamp() const { return m_timeStamp; }
    void setTimeStamp(qint32 v) { m_timeStamp = v; }
    QString package() const { return m_package; }
    void setPackage(const QString &v) { m_package = v; }
    QString sign() const { return m_sign; }
    void setSign(const QString &v) { m_sign = v; }

private:
    QString m_openID, m_partnerId, m_prepayId, m_nonceStr, m_package, m_sign;
    qint32 m_timeStamp = 0;
};

// A response from the WeChat app. Error codes: 0 success, -1 common failure, -2 cancelled by the user.
class BaseResp
{
public:
    BaseResp(int errCode, const QString &errStr) : m_errCode(errCode), m_errStr(errStr) {}
    virtual ~BaseResp() = default;
    int errCode() const { return m_errCode; }
    QString errStr() const { return m_errStr; }

private:
    int m_errCode;
    QString m_errStr;
};

class PayResp : public BaseResp
{
public:
    PayResp(int errCode, const QString &errStr, const QString &returnKey)
        : BaseResp(errCode, errStr), m_returnKey(returnKey)
    {
    }
    QString returnKey() const { return m_returnKey; }

private:
    QString m_returnKey;
};

// The receiver of WeChat's responses.
class WXApiDelegate : public virtual fd::WeakTarget
{
public:
    virtual ~WXApiDelegate() = default;
    virtual void onResp(const BaseResp &resp) = 0;
};

class WXApi
{
public:
    // Registers the program; its callback URLs then carry `appid` as their scheme.
    static bool registerApp(const QString &appid, const QString &description);
    // Forgets the registration, as at start.
    static void unregisterApp();
    // Whether the WeChat app is installed (the TARN_WECHAT_INSTALLED setting).
    static bool isWXAppInstalled();
    // Whether the installed app supports the library's programming interface.
    static bool isWXAppSupportApi();
    // Sends a request to the WeChat app. A pay request shows WeChat's pay sheet in the window; the choice comes
    // back through the application's URL entry as "<appid>://pay/?returnKey=&ret=<error code>", a payment first
    // notified to the merchant's service under the prepay id (PaymentNotify). Answers false
    // when nothing could be sent (not registered, app missing, or not a request the app takes).
    static bool sendReq(const BaseReq &req);
    // Reads a callback URL whose scheme is the registered application id (compared case-insensitively) and hands
    // its response to the delegate: a pay response for the host "pay", a plain response otherwise. Answers
    // whether the URL was WeChat's.
    static bool handleOpenURL(const QUrl &url, WXApiDelegate *delegate);
};

} // namespace sdk
