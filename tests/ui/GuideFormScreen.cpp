#include "GuideFormScreen.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/FormModel.h"
#include "ui/TNUIColors.h"
#include "ui/TNUIUtils.h"

TK_REGISTER_CLASS(GuideTitleCell)
TK_REGISTER_CLASS(GuidePinnedCell)

GuideTitleCell::GuideTitleCell(QWidget *parent) : TNTextFieldCell(parent)
{
    titleLabel()->setText(QStringLiteral("标题"));
    valueTextField()->setPlaceholder(QStringLiteral("请填写标题"));
}

GuidePinnedCell::GuidePinnedCell(QWidget *parent) : TNTitleControlCell(parent)
{
    titleLabel()->setText(QStringLiteral("置顶"));
    auto *pinned = new tk::Switch;
    pinned->setObjectName(QStringLiteral("pinnedSwitch"));
    // The row takes the switch into its content view.
    setUpRow(pinned, {.titleLeft = 8, .controlLeft = kAtRight, .controlRight = 16});
}

GuideFormScreen::GuideFormScreen(QObject *parent) : TNTableViewController(parent)
{
    setTitle(QStringLiteral("便签"));
    // Shown and opaque, no toolbar: applied on every appearance.
    setBarLook({.navigationBar = BarLook::Show::Shown,
                .background = BarLook::Background::Opaque,
                .toolbar = BarLook::Show::Hidden});
}

// The rows, top to bottom; each name is a row class registered with TK_REGISTER_CLASS and its reuse identifier.
QStringList GuideFormScreen::makeCellIdArray() const
{
    return {QStringLiteral("GuideTitleCell"), QStringLiteral("GuidePinnedCell"), QStringLiteral("TNSubmitButtonCell")};
}

// Entries named as their rows: a row handed out binds its text field to its entry.
void GuideFormScreen::configForm(tk::FormModel *form)
{
    form->addTextField(QStringLiteral("GuideTitleCell"), true);
}

void GuideFormScreen::viewDidLoad()
{
    form(); // before the table: each row binds to it by its name when it is made
    TNTableViewController::viewDidLoad();
}

// Only what differs from the base's table set-up.
void GuideFormScreen::configTableView()
{
    TNTableViewController::configTableView();
    tableView()->setBackgroundColor(TNUIColors::pageBackground());
}

// Called for every row handed out, new or kept: delegates and models; the form binds itself.
void GuideFormScreen::configureCell(tk::TableViewCell *cell, const QString &, const tk::IndexPath &)
{
    if (auto *submit = qobject_cast<TNSubmitButtonCell *>(cell)) {
        submit->submitButton()->setTitle(QStringLiteral("保存"));
        submit->setDelegate(this);
    }
}

void GuideFormScreen::didTouchUpSubmitButton(tk::Button *)
{
    if (!m_saveManager) {
        m_saveManager = calls().make<GuideNoteSaveManager>({
            .params = [this] { return noteParams(); },
            .success = [](RTAPIBaseManager *) { TNUIUtils::showSuccessMsg(QStringLiteral("保存成功")); },
            .checkParams = [](RTAPIBaseManager *, const QVariantMap &p) { return checkParams(p); },
            .failureText = QStringLiteral("保存失败"),
        });
    }
    m_saveManager->loadData();
}

// A row read on screen or not: the same object the table shows.
QVariantMap GuideFormScreen::noteParams()
{
    const bool pinned = cellForClass<GuidePinnedCell>()->pinnedSwitch()->isOn();
    return {{QStringLiteral("title"), form()->value(QStringLiteral("GuideTitleCell"))},
            {QStringLiteral("pinned"), pinned ? QStringLiteral("true") : QStringLiteral("false")}};
}

bool GuideFormScreen::checkParams(const QVariantMap &params)
{
    if (!params.value(QStringLiteral("title")).toString().isEmpty())
        return true;
    TNUIUtils::showErrorMsg(QStringLiteral("请填写标题"));
    return false;
}

#include "moc_GuideFormScreen.cpp"
