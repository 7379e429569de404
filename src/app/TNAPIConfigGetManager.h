#pragma once
// The remote configuration ("conf/multiGet.do"): fetched at every activation, kept in memory, each changed value
// announced as "kEventConfigChanged_<key>"; the readers answer built-in defaults while nothing usable was fetched.
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <memory>

#include "net/RTAPIBaseManager.h"

class TNAPIConfigGetManager : public RTAPIBaseManager,
                              public RTAPIManagerParamSourceDelegate,
                              public RTAPIManagerValidator,
                              public RTAPIManagerApiCallBackDelegate
{
    Q_OBJECT
public:
    static constexpr const char *kHotLineKey = "tarn_tel_hotline";
    static constexpr const char *kOrderSubmitKey = "tarn_order_submit";
    static constexpr const char *kInsureScaleKey = "tarn_insure_scale";
    static constexpr float kDefaultInsureScale = 0.0005f;

    static std::shared_ptr<TNAPIConfigGetManager> instance();
    TNAPIConfigGetManager();

    // The built-in customer hotline (setting TARN_TEL_HOTLINE).
    static QString defaultHotLine();

    QStringList keys() const { return m_keys; }
    void setKeys(const QStringList &keys) { m_keys = keys; }
    // The "data" of the last accepted answer; invalid before the first (or when that answer had no object).
    QVariantMap configDic() const;
    bool hasConfigDic() const { return m_hasConfig; }

    // Drops the cached answer, then loads: every activation reaches the server.
    void refreshData();
    // Back to how the process starts: the usual keys, no load under way, no cached or kept answer (the readers
    // answer the defaults again). Nothing is announced.
    void reset();

    // Readers; they always read the shared instance.
    QString configForHotLine() const;
    // A number; callers take its single-precision value.
    QVariant configForInsureScale() const;
    bool configForOrderSubmit() const;
    // The key's value as text, or the default when it is missing, null or "".
    QString stringForKey(const QString &key, const QString &defValue) const;
    // The key's value, or the default when it is missing, null or its text is "".
    QVariant numberForKey(const QString &key, const QVariant &defValue) const;

    QString methodName() const override;
    QString serviceType() const override;
    RTAPIManagerRequestType requestType() const override;
    bool shouldCache() const override { return true; }

    QVariantMap paramsForApi(RTAPIBaseManager *manager) override;
    bool isCorrectWithCallBackData(RTAPIBaseManager *manager, const QVariant &data) override;
    bool isCorrectWithCallBackJson(RTAPIBaseManager *manager, const TNJsonValue &answer) override;
    bool isCorrectWithParamsData(RTAPIBaseManager *manager, const QVariantMap &params) override;
    void managerCallAPIDidSuccess(RTAPIBaseManager *manager) override;
    void managerCallAPIDidFailed(RTAPIBaseManager *manager) override;

private:
    QVariant rawValue(const QString &key) const;

    QStringList m_keys;
    QVariantMap m_configDic;
    bool m_hasConfig = false;
};
