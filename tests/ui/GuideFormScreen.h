#pragma once
// The fixed form of docs/screens.md ("A screen", "A form row", "A manager"), written from the guide alone and kept
// in the tests, where GuideFormScreenTest checks it: a note's title and whether it is pinned, saved to an example
// endpoint with "保存".
#include <QPointer>
#include <QVariantMap>
#include <memory>

#include "net/TNAPIManager.h"
#include "platform/ui/Switch.h"
#include "ui/TNSubmitButtonCell.h"
#include "ui/TNTableViewController.h"
#include "ui/TNTextFieldCell.h"
#include "ui/TNTitleControlCell.h"

// "note/save.do" (form POST of "title" and "pinned"); nothing sent while a save runs.
class GuideNoteSaveManager
    : public TNAPIManager<"note/save.do", RTAPIManagerRequestTypePOST, RTAPIRepeatPolicy::IgnoreWhileLoading>
{
};

// "标题": a text row; the form binds its field by the row's name.
class GuideTitleCell : public TNTextFieldCell
{
    Q_OBJECT
public:
    explicit GuideTitleCell(QWidget *parent = nullptr);
};

// "置顶": a switch row; the switch keeps its own width, 16 from the right edge.
class GuidePinnedCell : public TNTitleControlCell
{
    Q_OBJECT
public:
    explicit GuidePinnedCell(QWidget *parent = nullptr);
    tk::Switch *pinnedSwitch() const { return qobject_cast<tk::Switch *>(control()); }
};

class GuideFormScreen : public TNTableViewController, public TNSubmitButtonCellDelegate
{
    Q_OBJECT
public:
    explicit GuideFormScreen(QObject *parent = nullptr);

    // "保存": sends the note, unless a save is already on its way.
    void didTouchUpSubmitButton(tk::Button *button) override;

protected:
    QStringList makeCellIdArray() const override;
    void configForm(tk::FormModel *form) override;
    void configTableView() override;
    void configureCell(tk::TableViewCell *cell, const QString &cellId, const tk::IndexPath &indexPath) override;
    void viewDidLoad() override;

private:
    QVariantMap noteParams();
    // Refuses a note without a title, and says so.
    static bool checkParams(const QVariantMap &params);

    std::shared_ptr<GuideNoteSaveManager> m_saveManager;
};
