/*
 * Builds a keyboard bar on first request: screen-wide and 50 points high, with a cancel item and a
 * done item, each drawn as a plain button at either end and flexible space between them. A tap on
 * a button triggers its item, and the item's target calls the matching method of the weakly held
 * delegate when one is set. The bar stays owned by this object until another parent takes it, and
 * the items are children of the bar, so they go with it.
 */
#include "app/account/TNInputDoneAccessoryView.h"

#include <QHBoxLayout>

#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"

TNInputDoneAccessoryView::TNInputDoneAccessoryView(QObject *parent) : QObject(parent) {}

TNInputDoneAccessoryView::~TNInputDoneAccessoryView()
{
    // The bar has no QObject parent while nobody placed it.
    if (m_accessoryView && !m_accessoryView->parent())
        delete m_accessoryView;
}

tk::Toolbar *TNInputDoneAccessoryView::accessoryView()
{
    // The QPointer turns null once a parent deletes the bar, so the next call then builds a new
    // one.
    if (m_accessoryView)
        return m_accessoryView;
    m_accessoryView = new tk::Toolbar;
    m_accessoryView->setObjectName(QStringLiteral("inputDoneAccessoryView"));
    // The screen width is read once, when the bar is made, and is not updated afterwards.
    m_accessoryView->setFixedSize(tk::Screen::bounds().width(), kHeight);

    m_cancelItem = new tk::BarButtonItem(QStringLiteral("取消"), m_accessoryView);
    m_doneItem = new tk::BarButtonItem(QStringLiteral("确定"), m_accessoryView);
    // The delegate is read on each tap, so one that is unset or gone makes the tap do nothing.
    m_cancelItem->addTarget(this, [this] {
        if (TNInputDoneAccessoryViewDelegate *target = m_delegate.get())
            target->didTouchUpCancelButton(m_cancelItem);
    });
    m_doneItem->addTarget(this, [this] {
        if (TNInputDoneAccessoryViewDelegate *target = m_delegate.get())
            target->didTouchUpDoneButton(m_doneItem);
    });

    // The toolbar holds views, so each item shows as a plain titled button that triggers it.
    auto *row = new QHBoxLayout(m_accessoryView);
    row->setContentsMargins(8, 0, 8, 0);
    auto makeButton = [this](tk::BarButtonItem *item, const QString &name) {
        auto *button = new tk::Button(tk::Button::Type::System, m_accessoryView);
        button->setObjectName(name);
        button->setTitle(item->title());
        // The item is the target's context, so the button calls trigger() on it.
        button->addTarget(item, [item] { item->trigger(); });
        return button;
    };
    row->addWidget(makeButton(m_cancelItem, QStringLiteral("cancelButton")));
    row->addStretch(1); // the flexible space
    row->addWidget(makeButton(m_doneItem, QStringLiteral("doneButton")));
    return m_accessoryView;
}

#include "moc_TNInputDoneAccessoryView.cpp"
