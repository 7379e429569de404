#pragma once
// The white waybill search field laid over the banner. It never takes the keyboard: a tap is handed to its
// delegate (the banner row), unless the keyboard manager is only probing the field.
#include "lines/TNHomeSearchViewDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakRef.h"

class TNHomeSearchView : public tk::View, public tk::TextFieldDelegate
{
    Q_OBJECT
public:
    static constexpr int kHeight = 36;
    static constexpr int kIconSize = 24;

    explicit TNHomeSearchView(QWidget *parent = nullptr);

    tk::ImageView *iconImageView() const { return m_iconImageView; }
    tk::TextField *textField() const { return m_textField; }
    // Never shown: the field has no message or scan button.
    tk::ImageView *rightBackgroundImageView() const { return m_rightBackgroundImageView; }
    tk::Button *msgButton() const { return m_msgButton; }
    tk::Button *scanButton() const { return m_scanButton; }

    TNHomeSearchViewDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(TNHomeSearchViewDelegate *delegate) { m_delegate = delegate; }

    std::optional<bool> textFieldShouldBeginEditing(tk::TextField *field) override;
    std::optional<bool> textFieldShouldReturn(tk::TextField *field) override;

protected:
    void initView();

private:
    tk::ImageView *m_iconImageView = nullptr;
    tk::TextField *m_textField = nullptr;
    tk::ImageView *m_rightBackgroundImageView = nullptr;
    tk::Button *m_msgButton = nullptr;
    tk::Button *m_scanButton = nullptr;
    tk::WeakRef<TNHomeSearchViewDelegate> m_delegate;
};
