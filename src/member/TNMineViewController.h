#pragma once
// The root of tab 5 ("我的"): the member centre's menu. A header with the member (or "点击登录"), then rows to the
// profile, account security, contacts book, inbox (with the unread count of "message/stat.do"), valuations,
// message settings, feedback and about. Every row but "意见反馈" and "关于" asks for a login first
// ("kEventLoginRequired") when nobody is logged in. The unread count is read when the menu loads, after
// "kEventMessageRead" and after every login; a logout hides it.
#include <QPointer>
#include <QStringList>
#include <memory>

#include "member/TNAPIMessageStatManager.h"
#include "member/TNMineMsgCell.h"
#include "model/TNMessageStatResult.h"
#include "member/TNMemberPageViewController.h"

class TNMineViewController : public TNMemberPageViewController
{
    Q_OBJECT
public:
    explicit TNMineViewController(QObject *parent = nullptr);
    ~TNMineViewController() override;

    std::shared_ptr<TNAPIMessageStatManager> messageStatManager();
    std::shared_ptr<TNMessageStatResult> messageStatResult() const { return m_messageStatResult; }
    TNMineMsgCell *msgCell() const { return m_msgCell; }

    // Logged in: true. Else posts "kEventLoginRequired" and answers false.
    bool checkLogin();
    void loadMessageStat();

    void didSelectRowAtIndexPath(tk::TableView *tableView, const tk::IndexPath &indexPath) override;

protected:
    QStringList makeCellIdArray() const override;
    void configureCell(tk::TableViewCell *cell, const QString &cellId, const tk::IndexPath &indexPath) override;
    void viewDidLoad() override;
    // Pushes add messages while the member is elsewhere: the count is read again on each return.
    void viewWillAppear(bool animated) override;

private:
    // The screen a row opens (made now), or nullptr for a row that opens nothing or a screen not built yet.
    tk::ViewController *screenForRow(tk::TableViewCell *cell);
    void messageStatLoaded(RTAPIBaseManager *manager);
    void forgetMessageStat();

    std::shared_ptr<TNAPIMessageStatManager> m_messageStatManager;
    std::shared_ptr<TNMessageStatResult> m_messageStatResult;
    QPointer<TNMineMsgCell> m_msgCell;
};
