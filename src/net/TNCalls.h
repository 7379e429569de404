#pragma once
// Owns a screen's managers and answers their parameter source, validator and callback protocols with the
// screen's lambdas. Keep it as a member of the screen: its destructor cancels every pending request and drops
// the answering objects, so no outcome reaches a screen that is gone.
//
//     m_save = m_calls.make<TNContactSaveAPIManager>({
//         .params = [this] { return m_draft->toDictionary(); },
//         .success = [this](RTAPIBaseManager *) { saved(); },
//         .failureText = QStringLiteral("保存失败"),
//     });
//
// A failure with a failureText is shown here, one way for every screen (see failureMessage()); the failure
// lambda still runs after it.
#include <QList>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "net/RTAPIBaseManager.h"

class TNCalls
{
public:
    using Params = std::function<QVariantMap()>;
    using Outcome = std::function<void(RTAPIBaseManager *)>;
    using ParamsCheck = std::function<bool(RTAPIBaseManager *, const QVariantMap &)>;
    using AnswerCheck = std::function<bool(RTAPIBaseManager *, const QVariant &)>;
    using FileItem = std::function<std::shared_ptr<RTAPIUploadFileItem>()>;

    // What a screen says about one manager; every part may be left empty.
    struct Hooks
    {
        Params params = {};           // none: no parameters
        Outcome success = {};         // none: nothing happens
        Outcome failure = {};         // none: nothing happens
        ParamsCheck checkParams = {}; // none: every parameter set is sent
        AnswerCheck checkAnswer = {}; // none: the envelope rule ("status" "QZ00000")
        FileItem fileItem = {};       // uploads only; none: no file part
        QString failureText = {};     // the screen's text for a failed call; none: nothing is shown here
    };
    // Shows a failure's text to the person (a screen's TNCalls gets the UI's message).
    using Presenter = std::function<void(const QString &)>;

    // The text shown for a failure of `manager`: nothing for parameters refused (the check has spoken), "网络未连接"
    // without network, the answer's "desc" for a refused answer that has one, else `screenText`.
    static QString failureMessage(const RTAPIBaseManager *manager, const QString &screenText);

    explicit TNCalls(Presenter presenter = {}) : m_presenter(std::move(presenter)) {}
    TNCalls(const TNCalls &) = delete;
    TNCalls &operator=(const TNCalls &) = delete;
    // Cancels every pending request of the managers made here.
    ~TNCalls();

    // A new manager of type M answered by `hooks`; kept here for the life of this object.
    template <class M>
    std::shared_ptr<M> make(Hooks hooks)
    {
        static_assert(std::is_base_of_v<RTAPIBaseManager, M>, "a manager derives from RTAPIBaseManager");
        auto manager = std::make_shared<M>();
        attach(manager, std::move(hooks));
        return manager;
    }
    template <class M>
    std::shared_ptr<M> make(Params params, Outcome success, Outcome failure, ParamsCheck checkParams = {})
    {
        return make<M>(Hooks{std::move(params), std::move(success), std::move(failure), std::move(checkParams), {}, {}, {}});
    }

    // Answers an existing manager with `hooks` and keeps it (a process-wide manager, for instance).
    void attach(const std::shared_ptr<RTAPIBaseManager> &manager, Hooks hooks);

    // Cancels every pending request; the managers stay usable.
    void cancelAll();
    int size() const { return int(m_entries.size()); }

private:
    class Answerer;
    struct Entry
    {
        std::shared_ptr<RTAPIBaseManager> manager;
        std::shared_ptr<Answerer> answerer; // shared: its deleter is made where Answerer is complete
    };
    Presenter m_presenter;
    std::vector<Entry> m_entries;
};
