#pragma once
// The paged list of docs/screens.md ("A new list"), written from the guide alone and kept in the tests, where
// GuideListScreenTest checks its wiring: the member's notices of an example endpoint, twenty a page, "全部" or
// "未读" in a bar above the table; a row opens a page titled with its notice.
#include <memory>

#include "model/TNMessage.h"
#include "net/TNAPIManager.h"
#include "platform/ui/Label.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TableViewCell.h"
#include "ui/TNPagedList.h"
#include "ui/TNTableViewController.h"

// "notice/my.do" (form POST of "page", "rows" and, for the unread ones only, "read" "false").
class GuideNoticeListManager
    : public TNAPIManager<"notice/my.do", RTAPIManagerRequestTypePOST, RTAPIRepeatPolicy::CancelAndResend>
{
};

// A notice: its title, grey once read.
class GuideNoticeCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    explicit GuideNoticeCell(QWidget *parent = nullptr);
    // Sets every part: a reused row shows nothing of another notice (nor of one when null).
    void setNotice(const std::shared_ptr<TNMessage> &notice);
    tk::Label *titleLabel() const { return m_titleLabel; }

private:
    tk::Label *m_titleLabel;
};

class GuideListScreen : public TNTableViewController
{
    Q_OBJECT
public:
    static constexpr int kRowsPerPage = 20;

    explicit GuideListScreen(QObject *parent = nullptr);

    const TNPagedList<TNMessage> &notices() const { return m_notices; }
    tk::SegmentedControl *filterBar() const { return qobject_cast<tk::SegmentedControl *>(topBar()); }
    void didSelectRowAtIndexPath(tk::TableView *tableView, const tk::IndexPath &indexPath) override;

protected:
    QWidget *makeTopBar() override;
    int dataRowCount() const override { return m_notices.count(); }
    QString dataCellClass() const override { return QStringLiteral("GuideNoticeCell"); }
    void configureDataCell(tk::TableViewCell *cell, int row) override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    bool m_unreadOnly = false;
    // Last: its load is cancelled before anything else of the screen goes.
    TNPagedList<TNMessage> m_notices{std::make_shared<GuideNoticeListManager>(), kRowsPerPage};
};
