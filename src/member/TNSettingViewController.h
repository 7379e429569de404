#pragma once
// "设置": the member's message settings, three switches ("系统消息提醒", "运单消息提醒", "优惠消息提醒") loaded from
// "messageConfig/get.do" (cached for 300 s) and stored by "保存" through "messageConfig/save.do" (the loaded
// record sent back whole with the switches). A successful save drops the cached settings, shows "保存成功" and closes
// the screen; a failed one shows "保存失败". Before a record was loaded there is nothing to save: "保存" then sends
// nothing and shows "保存失败".
#include <QPointer>
#include <QStringList>
#include <memory>

#include "member/TNAPISettingGetManager.h"
#include "member/TNAPISettingSaveManager.h"
#include "member/TNMemberFormViewController.h"
#include "member/TNSettingOrderMsgCell.h"
#include "member/TNSettingPromotionMsgCell.h"
#include "member/TNSettingSystemMsgCell.h"
#include "model/TNMemberMessageConfig.h"

class TNSettingViewController : public TNMemberFormViewController
{
    Q_OBJECT
public:
    explicit TNSettingViewController(QObject *parent = nullptr);

    std::shared_ptr<TNAPISettingGetManager> settingGetManager();
    std::shared_ptr<TNAPISettingSaveManager> settingSaveManager();
    std::shared_ptr<TNMemberMessageConfig> messageConfig() const { return m_messageConfig; }
    TNSettingSystemMsgCell *systemMsgCell() const { return m_systemMsgCell; }
    TNSettingOrderMsgCell *orderMsgCell() const { return m_orderMsgCell; }
    TNSettingPromotionMsgCell *promotionMsgCell() const { return m_promotionMsgCell; }

    void didTouchUpSubmitButton(tk::Button *button) override;

protected:
    QStringList makeCellIdArray() const override;
    void configureCell(tk::TableViewCell *cell, const QString &cellId, const tk::IndexPath &indexPath) override;
    void viewDidLoad() override;

private:
    // The loaded record with the switches copied in, as its dictionary; empty while none was loaded.
    QVariantMap saveParams();
    void loaded(RTAPIBaseManager *manager);
    void saved();

    std::shared_ptr<TNAPISettingGetManager> m_settingGetManager;
    std::shared_ptr<TNAPISettingSaveManager> m_settingSaveManager;
    std::shared_ptr<TNMemberMessageConfig> m_messageConfig;
    QPointer<TNSettingSystemMsgCell> m_systemMsgCell;
    QPointer<TNSettingOrderMsgCell> m_orderMsgCell;
    QPointer<TNSettingPromotionMsgCell> m_promotionMsgCell;
};
