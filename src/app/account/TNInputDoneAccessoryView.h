#pragma once
// A keyboard bar with "取消" and "确定", as wide as the screen and 50 points high. Declared for the input rows;
// no code asks for one, the keyboard manager's bar serves instead.
#include <QObject>
#include <QPointer>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/WeakRef.h"
#include "platform/foundation/WeakTarget.h"

class TNInputDoneAccessoryViewDelegate : public virtual fd::WeakTarget
{
public:
    virtual ~TNInputDoneAccessoryViewDelegate() = default;
    // Both optional.
    virtual void didTouchUpCancelButton(tk::BarButtonItem *item) { Q_UNUSED(item); }
    virtual void didTouchUpDoneButton(tk::BarButtonItem *item) { Q_UNUSED(item); }
};

class TNInputDoneAccessoryView : public QObject
{
    Q_OBJECT
public:
    static constexpr int kHeight = 50;

    explicit TNInputDoneAccessoryView(QObject *parent = nullptr);
    ~TNInputDoneAccessoryView() override;

    // Made on first access; owned by this object until someone reparents it.
    tk::Toolbar *accessoryView();
    tk::BarButtonItem *cancelItem() const { return m_cancelItem; }
    tk::BarButtonItem *doneItem() const { return m_doneItem; }

    TNInputDoneAccessoryViewDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(TNInputDoneAccessoryViewDelegate *delegate) { m_delegate = delegate; }

private:
    QPointer<tk::Toolbar> m_accessoryView;
    QPointer<tk::BarButtonItem> m_cancelItem;
    QPointer<tk::BarButtonItem> m_doneItem;
    tk::WeakRef<TNInputDoneAccessoryViewDelegate> m_delegate;
};
