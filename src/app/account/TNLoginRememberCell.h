#pragma once
// A "记住密码" check row laid out like the input rows. No screen lists it: the credentials are always kept.
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"

class TNLoginRememberCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kSideInset = 20;
    static constexpr int kContainerHeight = 50;
    static constexpr int kCheckLeft = 8;
    static constexpr int kCheckToTitle = 16;

    explicit TNLoginRememberCell(QWidget *parent = nullptr);

    tk::View *containerView() const { return m_containerView; }
    tk::Button *iconCheckButton() const { return m_iconCheckButton; }
    tk::Label *titleLabel() const { return m_titleLabel; }
    // Covers the title, so a tap on the text toggles too.
    tk::Button *checkButton() const { return m_checkButton; }

    bool isRemember() const { return m_iconCheckButton->isSelected(); }
    void setRemember(bool remember) { m_iconCheckButton->setSelected(remember); }

private:
    void toggle();

    tk::View *m_containerView;
    tk::Button *m_iconCheckButton;
    tk::Label *m_titleLabel;
    tk::Button *m_checkButton;
};
