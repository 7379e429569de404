/*
 * Builds the feedback form: the rows are named in order, the phone and e-mail rows bind to form
 * fields, and the comment is read straight from its content row. The submit button's delegate call
 * starts the save manager, which is made on first use. Its checkParams hook refuses a blank
 * comment before anything goes out. Success thanks the member and pops the screen, and a failure
 * shows only a refusal text the answer carries.
 */
#include "member/TNAdviseViewController.h"

#include "member/TNAdviseEditContentCell.h"
#include "net/TNAnswerDesc.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/FormModel.h"
#include "platform/ui/NavigationController.h"
#include "ui/TNUIUtils.h"
#include "util/TNStringUtils.h"

TK_REGISTER_CLASS(TNAdviseViewController)

namespace {
const QString kAdvisePhoneCell = QStringLiteral("TNAdviseEditPhoneCell");
const QString kAdviseEmailCell = QStringLiteral("TNAdviseEditEmailCell");
// The params key that checkParams also reads, so the built map and the check stay in step.
const QString kContent = QStringLiteral("content");
} // namespace

TNAdviseViewController::TNAdviseViewController(QObject *parent) : TNMemberFormViewController(parent)
{
    setTitle(QStringLiteral("意见反馈"));
    setBarLook({.navigationBar = BarLook::Show::Shown, .animated = true, .toolbar = BarLook::Show::Hidden});
}

QStringList TNAdviseViewController::makeCellIdArray() const
{
    return {QStringLiteral("TNAdviseEditHeaderCell"), kAdvisePhoneCell, kAdviseEmailCell,
            QStringLiteral("TNAdviseEditContentCell"), QStringLiteral("TNAdviseSubmitCell")};
}

std::shared_ptr<TNAPIAdviseSaveManager> TNAdviseViewController::adviseSaveManager()
{
    // Made once and kept, so every later tap goes through the same manager and its hooks.
    if (!m_adviseSaveManager) {
        m_adviseSaveManager = calls().make<TNAPIAdviseSaveManager>({
            .params = [this] { return params(); },
            .success = [this](RTAPIBaseManager *) { sent(); },
            // A refusal that says why (an e-mail address the service cannot write to) is shown; other failures
            // leave the form as it is, silently.
            .failure =
                [](RTAPIBaseManager *m) {
                    // With an empty fallback, a failure that carries no readable refusal shows
                    // nothing and leaves the form untouched.
                    const QString refusal = TNAnswerDesc::failureText(m, QString());
                    if (!refusal.isEmpty())
                        TNUIUtils::showErrorMsg(refusal);
                },
            .checkParams =
                [](RTAPIBaseManager *, const QVariantMap &p) {
                    // Runs on the map params() built, so the content it tests has already been
                    // trimmed there.
                    if (!TNStringUtils::isEmpty(p.value(kContent)))
                        return true;
                    TNUIUtils::showErrorMsg(QStringLiteral("请输入反馈内容"));
                    return false;
                },
        });
    }
    return m_adviseSaveManager;
}

// The phone and e-mail rows by their names; the comment is a multi-line text, read from its row.
void TNAdviseViewController::configForm(tk::FormModel *form)
{
    form->addTextField(kAdvisePhoneCell);
    form->addTextField(kAdviseEmailCell);
}

QVariantMap TNAdviseViewController::params()
{
    const auto typed = [this](const QString &key) { return TNStringUtils::trimToEmpty(form()->value(key).toString()); };
    // When no content row is found, the comment goes as an empty string and checkParams refuses
    // it.
    auto *content = cellForClass<TNAdviseEditContentCell>();
    return { { QStringLiteral("phone"), typed(kAdvisePhoneCell) },
             { QStringLiteral("email"), typed(kAdviseEmailCell) },
             { kContent, TNStringUtils::trimToEmpty(content ? content->textView()->text() : QString()) } };
}

void TNAdviseViewController::didTouchUpSubmitButton(tk::Button *) { adviseSaveManager()->loadData(); }

void TNAdviseViewController::sent()
{
    TNUIUtils::showSuccessMsg(QStringLiteral("谢谢您的反馈"));
    // Without a navigation controller the thanks still shows but the screen stays open.
    if (tk::NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}

#include "moc_TNAdviseViewController.cpp"
