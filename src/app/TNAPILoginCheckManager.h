#pragma once
// The session check at every activation: "member/currentUser.do". A member makes the user logged in; no member
// or an anonymous one asks for the silent login ("kEventAutoLogin"); a failed call is repeated at once, at most
// three times per cycle. An answer that comes after a login or the end of a session changes nothing.
#include <memory>

#include "net/RTAPIBaseManager.h"

class TNAPILoginCheckManager : public RTAPIBaseManager,
                               public RTAPIManagerParamSourceDelegate,
                               public RTAPIManagerValidator,
                               public RTAPIManagerApiCallBackDelegate
{
    Q_OBJECT
public:
    static std::shared_ptr<TNAPILoginCheckManager> instance();
    TNAPILoginCheckManager();

    // Starts a check (loadData); ignored while a check is running.
    void detectLogin();
    // Ends the session with the login screen (observer of "kEventAutoLoginFailed").
    void loginRequired();

    qint64 errorCount() const { return m_errorCount; }
    // Tests: drops a running check (and the repeats of a failed one) and the count of failures.
    void reset();

    QString methodName() const override;
    QString serviceType() const override;
    RTAPIManagerRequestType requestType() const override;

    QVariantMap paramsForApi(RTAPIBaseManager *manager) override;
    bool isCorrectWithCallBackData(RTAPIBaseManager *manager, const QVariant &data) override;
    bool isCorrectWithCallBackJson(RTAPIBaseManager *manager, const TNJsonValue &answer) override;
    bool isCorrectWithParamsData(RTAPIBaseManager *manager, const QVariantMap &params) override;
    void managerCallAPIDidSuccess(RTAPIBaseManager *manager) override;
    void managerCallAPIDidFailed(RTAPIBaseManager *manager) override;

private:
    qint64 m_errorCount = 0;
    quint64 m_intent = 0; // the login state's intent when the running check was sent
};
