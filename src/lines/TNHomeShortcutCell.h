#pragma once
// A row of four shortcut tiles (快捷下单, 运单跟踪, 一键客服, 认证); a tap only writes a console line. No screen
// lists it.
#include "platform/ui/TableViewCell.h"
#include "ui/TNShortcutView.h"

class TNHomeShortcutCell : public tk::TableViewCell, public TNShortcutViewDelegate
{
    Q_OBJECT
public:
    explicit TNHomeShortcutCell(QWidget *parent = nullptr);

    TNShortcutView *makeOrderView() const { return m_makeOrderView; }
    TNShortcutView *orderTrackView() const { return m_orderTrackView; }
    TNShortcutView *oneServiceView() const { return m_oneServiceView; }
    TNShortcutView *authView() const { return m_authView; }

    void didTouchUpShortcutView(TNShortcutView *view) override;
    void setSelected(bool selected, bool animated) override { tk::TableViewCell::setSelected(selected, animated); }

protected:
    void initView();

private:
    TNShortcutView *tile(const QString &image, const QString &title);

    TNShortcutView *m_makeOrderView = nullptr;
    TNShortcutView *m_orderTrackView = nullptr;
    TNShortcutView *m_oneServiceView = nullptr;
    TNShortcutView *m_authView = nullptr;
};
