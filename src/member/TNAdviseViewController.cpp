#include "member/TNAdviseViewController.h"

#include "net/TNAnswerDesc.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "ui/TNUIColors.h"
#include "ui/TNUIUtils.h"
#include "util/TNStringUtils.h"

TK_REGISTER_CLASS(TNAdviseViewController)

namespace {
const QString kContent = QStringLiteral("content");
}

TNAdviseViewController::TNAdviseViewController(QObject *parent) : TNTableViewController(parent)
{
    setTitle(QStringLiteral("意见反馈"));
    setBarLook({.navigationBar = BarLook::Show::Shown, .animated = true, .toolbar = BarLook::Show::Hidden});
}

QStringList TNAdviseViewController::makeCellIdArray() const
{
    return {QStringLiteral("TNAdviseEditHeaderCell"), QStringLiteral("TNAdviseEditPhoneCell"),
            QStringLiteral("TNAdviseEditEmailCell"), QStringLiteral("TNAdviseEditContentCell"),
            QStringLiteral("TNAdviseSubmitCell")};
}

std::shared_ptr<TNAPIAdviseSaveManager> TNAdviseViewController::adviseSaveManager()
{
    if (!m_adviseSaveManager) {
        m_adviseSaveManager = calls().make<TNAPIAdviseSaveManager>({
            .params = [this] { return params(); },
            .success = [this](RTAPIBaseManager *) { sent(); },
            // A refusal that says why (an e-mail address the service cannot write to) is shown; other failures
            // leave the form as it is, silently.
            .failure =
                [](RTAPIBaseManager *m) {
                    const QString refusal = TNAnswerDesc::failureText(m, QString());
                    if (!refusal.isEmpty())
                        TNUIUtils::showErrorMsg(refusal);
                },
            .checkParams =
                [](RTAPIBaseManager *, const QVariantMap &p) {
                    if (!TNStringUtils::isEmpty(p.value(kContent)))
                        return true;
                    TNUIUtils::showErrorMsg(QStringLiteral("请输入反馈内容"));
                    return false;
                },
        });
    }
    return m_adviseSaveManager;
}

void TNAdviseViewController::configTableView()
{
    TNTableViewController::configTableView();
    tableView()->setBackgroundColor(TNUIColors::pageBackground());
}

void TNAdviseViewController::configureCell(tk::TableViewCell *cell, const QString &, const tk::IndexPath &)
{
    if (auto *phone = qobject_cast<TNAdviseEditPhoneCell *>(cell))
        m_phoneCell = phone;
    else if (auto *email = qobject_cast<TNAdviseEditEmailCell *>(cell))
        m_emailCell = email;
    else if (auto *content = qobject_cast<TNAdviseEditContentCell *>(cell))
        m_contentCell = content;
    else if (auto *submit = qobject_cast<TNSubmitButtonCell *>(cell))
        submit->setDelegate(this);
}

void TNAdviseViewController::didSelectRowAtIndexPath(tk::TableView *table, const tk::IndexPath &indexPath)
{
    table->deselectRowAtIndexPath(indexPath, false);
}

QVariantMap TNAdviseViewController::params() const
{
    return { { QStringLiteral("phone"),
               TNStringUtils::trimToEmpty(m_phoneCell ? m_phoneCell->textField()->text() : QString()) },
             { QStringLiteral("email"),
               TNStringUtils::trimToEmpty(m_emailCell ? m_emailCell->textField()->text() : QString()) },
             { kContent, TNStringUtils::trimToEmpty(m_contentCell ? m_contentCell->textView()->text() : QString()) } };
}

void TNAdviseViewController::didTouchUpSubmitButton(tk::Button *) { adviseSaveManager()->loadData(); }

void TNAdviseViewController::sent()
{
    TNUIUtils::showSuccessMsg(QStringLiteral("谢谢您的反馈"));
    if (tk::NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}

#include "moc_TNAdviseViewController.cpp"
