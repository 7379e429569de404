#pragma once
// A contact of the contacts book: its type icon, name and phone on one line, the address under them, and a menu
// button at the top right that asks the list for the row's menu.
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

    tk::View *containerView() const { return m_containerView; }
    tk::ImageView *typeIconImageView() const { return m_typeIconImageView; }
    tk::Button *menuButton() const { return m_menuButton; }
    tk::Label *nameLabel() const { return m_nameLabel; }
    tk::Label *phoneLabel() const { return m_phoneLabel; }
    tk::Label *addressLabel() const { return m_addressLabel; }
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

    tk::View *m_containerView = nullptr;
    tk::ImageView *m_typeIconImageView = nullptr;
    tk::Button *m_menuButton = nullptr;
    tk::Label *m_nameLabel = nullptr;
    tk::Label *m_phoneLabel = nullptr;
    tk::Label *m_addressLabel = nullptr;
    tk::LineView *m_bottomLine = nullptr;
    std::shared_ptr<TNContactInfo> m_contactInfo;
    tk::WeakRef<TNContactListItemCellDelegate> m_delegate;
};
