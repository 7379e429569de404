#pragma once
// The white waybill search field laid over the banner. It never takes the keyboard: a tap is handed to its
// delegate (the banner row), unless the keyboard manager is only probing the field.
#include <QPointer>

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

    tk::ImageView *iconImageView();
    tk::TextField *textField();
    // Made when read, never shown: the field has no message or scan button.
    tk::ImageView *rightBackgroundImageView();
    tk::Button *msgButton();
    tk::Button *scanButton();

    TNHomeSearchViewDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(TNHomeSearchViewDelegate *delegate) { m_delegate = delegate; }

    std::optional<bool> textFieldShouldBeginEditing(tk::TextField *field) override;
    std::optional<bool> textFieldShouldReturn(tk::TextField *field) override;

protected:
    void initView();

private:
    QPointer<tk::ImageView> m_iconImageView;
    QPointer<tk::TextField> m_textField;
    QPointer<tk::ImageView> m_rightBackgroundImageView;
    QPointer<tk::Button> m_msgButton;
    QPointer<tk::Button> m_scanButton;
    tk::WeakRef<TNHomeSearchViewDelegate> m_delegate;
};
