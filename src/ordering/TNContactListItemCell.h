#pragma once
// A contact of the contacts book: its type icon, name and phone on one line, the address under them, and a menu
// button at the top right that asks the list for the row's menu.
#include <QPointer>
#include <memory>

#include "model/TNContactInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LineView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/WeakRef.h"
#include "platform/foundation/WeakTarget.h"

class TNContactListItemCell;

class TNContactListItemCellDelegate : public virtual fd::WeakTarget
{
public:
    virtual ~TNContactListItemCellDelegate() = default;
    virtual void didTouchUpMenuButton(TNContactListItemCell *cell, tk::Button *button) = 0;
};

class TNContactListItemCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kContainerHeight = 80;

    explicit TNContactListItemCell(QWidget *parent = nullptr);

    tk::View *containerView();
    tk::ImageView *typeIconImageView();
    tk::Button *menuButton();
    tk::Label *nameLabel();
    tk::Label *phoneLabel();
    tk::Label *addressLabel();
    tk::LineView *bottomLine() const { return m_bottomLine; }

    std::shared_ptr<TNContactInfo> contactInfo() const { return m_contactInfo; }
    // Shows every part of the contact, so a reused row shows nothing of the one before.
    void setContactInfo(const std::shared_ptr<TNContactInfo> &contactInfo);

    TNContactListItemCellDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(TNContactListItemCellDelegate *delegate) { m_delegate = delegate; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void initView();
    tk::Label *makeLabel(const QString &name, const QColor &color);
    void layoutContainer();

    QPointer<tk::View> m_containerView;
    QPointer<tk::ImageView> m_typeIconImageView;
    QPointer<tk::Button> m_menuButton;
    QPointer<tk::Label> m_nameLabel;
    QPointer<tk::Label> m_phoneLabel;
    QPointer<tk::Label> m_addressLabel;
    QPointer<tk::LineView> m_bottomLine;
    std::shared_ptr<TNContactInfo> m_contactInfo;
    tk::WeakRef<TNContactListItemCellDelegate> m_delegate;
};
