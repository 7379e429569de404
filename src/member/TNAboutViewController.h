#pragma once
// "关于": logo and version, the hotline (a tap offers to dial the hotline known at that moment, titled "客服"), the
// web site (opened outside), the WeChat account and "分享给朋友" (the share screen). Open without a login.
#include <QStringList>

#include "member/TNMemberPageViewController.h"

class TNAboutViewController : public TNMemberPageViewController
{
    Q_OBJECT
public:
    explicit TNAboutViewController(QObject *parent = nullptr);

    void didSelectRowAtIndexPath(tk::TableView *tableView, const tk::IndexPath &indexPath) override;

protected:
    QStringList makeCellIdArray() const override;
};
