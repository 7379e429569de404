#pragma once
// A row of four shortcut tiles (快捷下单, 运单跟踪, 一键客服, 认证); a tap only writes a console line. No screen
// lists it.
#include <QPointer>

#include "platform/ui/TableViewCell.h"
#include "ui/TNShortcutView.h"

class TNHomeShortcutCell : public tk::TableViewCell, public TNShortcutViewDelegate
{
    Q_OBJECT
public:
    explicit TNHomeShortcutCell(QWidget *parent = nullptr);

    TNShortcutView *makeOrderView();
    TNShortcutView *orderTrackView();
    TNShortcutView *oneServiceView();
    TNShortcutView *authView();

    void didTouchUpShortcutView(TNShortcutView *view) override;
    void setSelected(bool selected, bool animated) override { tk::TableViewCell::setSelected(selected, animated); }

protected:
    void initView();

private:
    TNShortcutView *tile(const QString &image, const QString &title);

    QPointer<TNShortcutView> m_makeOrderView;
    QPointer<TNShortcutView> m_orderTrackView;
    QPointer<TNShortcutView> m_oneServiceView;
    QPointer<TNShortcutView> m_authView;
};
