#pragma once
// "意见反馈", open to anyone: optional phone and e-mail, the comment, "提交". The three texts go trimmed as JSON to
// "advise/save.do" (empty ones as ""); a blank comment is refused with "请输入反馈内容" and nothing is sent.
// Success shows "谢谢您的反馈" and closes the screen; a failure shows nothing and keeps what was typed.
#include <QPointer>
#include <QStringList>
#include <memory>

#include "member/TNAPIAdviseSaveManager.h"
#include "member/TNAdviseEditContentCell.h"
#include "member/TNAdviseEditEmailCell.h"
#include "member/TNAdviseEditPhoneCell.h"
#include "ui/TNSubmitButtonCell.h"
#include "ui/TNTableViewController.h"

class TNAdviseViewController : public TNTableViewController, public TNSubmitButtonCellDelegate
{
    Q_OBJECT
public:
    explicit TNAdviseViewController(QObject *parent = nullptr);

    std::shared_ptr<TNAPIAdviseSaveManager> adviseSaveManager();
    TNAdviseEditPhoneCell *phoneCell() const { return m_phoneCell; }
    TNAdviseEditEmailCell *emailCell() const { return m_emailCell; }
    TNAdviseEditContentCell *contentCell() const { return m_contentCell; }

    // {"phone", "email", "content"} of the rows, trimmed.
    QVariantMap params() const;

    void didSelectRowAtIndexPath(tk::TableView *tableView, const tk::IndexPath &indexPath) override;
    void didTouchUpSubmitButton(tk::Button *button) override;

protected:
    QStringList makeCellIdArray() const override;
    void configureCell(tk::TableViewCell *cell, const QString &cellId, const tk::IndexPath &indexPath) override;
    void configTableView() override;

private:
    void sent();

    std::shared_ptr<TNAPIAdviseSaveManager> m_adviseSaveManager;
    QPointer<TNAdviseEditPhoneCell> m_phoneCell;
    QPointer<TNAdviseEditEmailCell> m_emailCell;
    QPointer<TNAdviseEditContentCell> m_contentCell;
};
