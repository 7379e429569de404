/*
 * Connects each attached manager to its own Answerer, which acts as the manager's parameter
 * source, validator and delegate and forwards every step to the screen's Hooks. On a failure, the
 * text chosen by failureMessage() goes to the shared presenter first, then the failure hook runs.
 * TNCalls keeps each manager with its answerer in m_entries. Destruction cancels the pending
 * requests before dropping both.
 */
#include "net/TNCalls.h"

#include "net/TNAnswerDesc.h"
#include "net/TNDefaultAPIManagerValidator.h"

// One per manager: the manager holds it weakly (its life token dies with it).
class TNCalls::Answerer : public RTAPIManagerParamSourceDelegate,
                          public RTAPIManagerValidator,
                          public RTAPIManagerApiCallBackDelegate
{
public:
    Answerer(Hooks hooks, Presenter presenter) : m_hooks(std::move(hooks)), m_presenter(std::move(presenter)) {}

    QVariantMap paramsForApi(RTAPIBaseManager *) override { return m_hooks.params ? m_hooks.params() : QVariantMap(); }
    std::shared_ptr<RTAPIUploadFileItem> fileItemForApi(RTAPIBaseManager *) override
    {
        return m_hooks.fileItem ? m_hooks.fileItem() : nullptr;
    }
    bool isCorrectWithParamsData(RTAPIBaseManager *manager, const QVariantMap &params) override
    {
        // Without a checkParams hook, every parameter set is accepted.
        return !m_hooks.checkParams || m_hooks.checkParams(manager, params);
    }
    bool isCorrectWithCallBackData(RTAPIBaseManager *manager, const QVariant &data) override
    {
        // Without a checkAnswer hook, the system's default validator judges the answer.
        if (m_hooks.checkAnswer)
            return m_hooks.checkAnswer(manager, data);
        return TNDefaultAPIManagerValidator::instance()->isCorrectWithCallBackData(manager, data);
    }
    // The envelope rule reads "status" from the parsed answer; a screen's own check gets the QVariant form.
    bool isCorrectWithCallBackJson(RTAPIBaseManager *manager, const TNJsonValue &answer) override
    {
        if (m_hooks.checkAnswer)
            return m_hooks.checkAnswer(manager, answer.toVariant());
        return TNDefaultAPIManagerValidator::instance()->isCorrectWithCallBackJson(manager, answer);
    }
    void managerCallAPIDidSuccess(RTAPIBaseManager *manager) override
    {
        if (m_hooks.success)
            m_hooks.success(manager);
    }
    void managerCallAPIDidFailed(RTAPIBaseManager *manager) override
    {
        // The presenter is called only when the screen gave a text and a presenter is set. An
        // empty chosen text (refused parameters) shows nothing, but the failure hook still runs.
        if (!m_hooks.failureText.isEmpty() && m_presenter) {
            const QString text = failureMessage(manager, m_hooks.failureText);
            if (!text.isEmpty())
                m_presenter(text);
        }
        if (m_hooks.failure)
            m_hooks.failure(manager);
    }

private:
    Hooks m_hooks;
    Presenter m_presenter;
};

// A null manager counts as a transport failure and answers the screen's text. Refused parameters
// answer empty, so nothing is shown. No network answers the fixed no-network text. A refused
// answer may use the server's "desc".
QString TNCalls::failureMessage(const RTAPIBaseManager *manager, const QString &screenText)
{
    switch (manager ? manager->errorType() : RTAPIManagerErrorTypeDefault) {
    case RTAPIManagerErrorTypeIncorrectParams:
        return QString();
    case RTAPIManagerErrorTypeNotReachable:
        return QStringLiteral("网络未连接");
    case RTAPIManagerErrorTypeIncorrectCallBackData:
        return TNAnswerDesc::failureText(manager, screenText);
    default:
        return screenText;
    }
}

TNCalls::~TNCalls()
{
    cancelAll();
    // The managers may outlive this object (a caller kept one): they then find no answerer.
    m_entries.clear();
}

// Each attach builds a fresh Answerer from the hooks and the current presenter, and points the
// manager at it before the search. For a manager already listed, the new answerer replaces the old
// one, whose life token then dies, so the manager stops calling it.
void TNCalls::attach(const std::shared_ptr<RTAPIBaseManager> &manager, Hooks hooks)
{
    if (!manager)
        return;
    auto answerer = std::make_shared<Answerer>(std::move(hooks), m_presenter);
    manager->setParamSource(answerer.get());
    manager->setValidator(answerer.get());
    manager->setDelegate(answerer.get());
    for (Entry &entry : m_entries) {
        if (entry.manager == manager) {
            entry.answerer = std::move(answerer); // answered anew
            return;
        }
    }
    m_entries.push_back({manager, std::move(answerer)});
}

void TNCalls::cancelAll()
{
    // A copy: a cancel may drop the last other owner of a manager.
    const std::vector<std::shared_ptr<RTAPIBaseManager>> managers = [this] {
        std::vector<std::shared_ptr<RTAPIBaseManager>> list;
        for (const Entry &entry : m_entries)
            list.push_back(entry.manager);
        return list;
    }();
    // Cancelled requests report nothing, so no hook runs for them.
    for (const auto &manager : managers)
        manager->cancelAllRequests();
}
