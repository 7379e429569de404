#pragma once
// The mobile-number row of the registration screen, with its "发送验证码" button: checks the number, asks the
// service to send a code, then counts down on the button (TNCodeCountdown) before it can send again.
#include <QPointer>
#include <memory>

#include "app/account/TNAPIMsgCodeManager.h"
#include "app/account/TNInputDoneAccessoryView.h"
#include "app/account/TNLoginBaseCell.h"
#include "ui/TNCodeCountdown.h"

class TNRegisterPhoneCell : public TNLoginBaseCell,
                            public RTAPIManagerParamSourceDelegate,
                            public RTAPIManagerApiCallBackDelegate,
                            public RTAPIManagerValidator,
                            public TNInputDoneAccessoryViewDelegate
{
    Q_OBJECT
public:
    // Mobile numbers: 13x, 14x, 15x, 17x or 18x prefixes, then eight digits.
    static QString mobileNumberRule();

    TNRegisterPhoneCell(Style style, const QString &reuseIdentifier, QWidget *parent = nullptr);
    explicit TNRegisterPhoneCell(QWidget *parent = nullptr) : TNRegisterPhoneCell(Style::Default, QString(), parent) {}
    ~TNRegisterPhoneCell() override;

    tk::Button *sendCodeButton();
    std::shared_ptr<TNAPIMsgCodeManager> msgCodeManager();
    // The running countdown; nullptr when none runs.
    fd::RepeatingTimer *timer() const { return m_countdown->timer(); }
    int count() const { return m_countdown->count(); }
    // Declared for the keyboard; never made by the row itself.
    TNInputDoneAccessoryView *doneAccessoryView();

    void didTouchUpSendCodeButton(tk::Button *button);
    void startTimer();
    void updateMsg();

    QVariantMap paramsForApi(RTAPIBaseManager *manager) override;
    bool isCorrectWithParamsData(RTAPIBaseManager *manager, const QVariantMap &params) override;
    bool isCorrectWithCallBackData(RTAPIBaseManager *manager, const QVariant &data) override;
    bool isCorrectWithCallBackJson(RTAPIBaseManager *manager, const TNJsonValue &answer) override;
    void managerCallAPIDidSuccess(RTAPIBaseManager *manager) override;
    void managerCallAPIDidFailed(RTAPIBaseManager *manager) override;

    void didTouchUpCancelButton(tk::BarButtonItem *item) override;
    void didTouchUpDoneButton(tk::BarButtonItem *item) override;

private:
    TNCodeCountdown *m_countdown = nullptr;
    std::shared_ptr<TNAPIMsgCodeManager> m_msgCodeManager;
    QPointer<TNInputDoneAccessoryView> m_doneAccessoryView;
};
