#pragma once
// "意见反馈", open to anyone: optional phone and e-mail, the comment, "提交". The three texts go trimmed as JSON to
// "advise/save.do" (empty ones as ""); a blank comment is refused with "请输入反馈内容" and nothing is sent.
// Success shows "谢谢您的反馈" and closes the screen; a failure shows nothing and keeps what was typed.
#include <QStringList>
#include <memory>

#include "member/TNAPIAdviseSaveManager.h"
#include "member/TNMemberFormViewController.h"

class TNAdviseViewController : public TNMemberFormViewController
{
    Q_OBJECT
public:
    explicit TNAdviseViewController(QObject *parent = nullptr);

    std::shared_ptr<TNAPIAdviseSaveManager> adviseSaveManager();

    // {"phone", "email", "content"} of the rows, trimmed.
    QVariantMap params();

    void didTouchUpSubmitButton(tk::Button *button) override;

protected:
    QStringList makeCellIdArray() const override;
    void configForm(tk::FormModel *form) override;

private:
    void sent();

    std::shared_ptr<TNAPIAdviseSaveManager> m_adviseSaveManager;
};
