#pragma once
// The member menu's first row: the logged-in member's avatar, name and masked phone over the bar picture, or the
// default avatar and "点击登录" while nobody is logged in. It follows the login state through the program's events
// for its whole life ("kEventLoginSuccess", "kEventAvatarUpdated", "kEventAutoLoginFailed" redraw it,
// "kEventLoginRequired" empties it); the button asks for a login.
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class TNMineHeaderCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kAvatarSide = 60;

    explicit TNMineHeaderCell(QWidget *parent = nullptr);
    ~TNMineHeaderCell() override;

    tk::ImageView *avatarImageView() const { return m_avatarImageView; }
    tk::Label *nameLabel() const { return m_nameLabel; }
    tk::Label *phoneLabel() const { return m_phoneLabel; }
    tk::Button *loginButton() const { return m_loginButton; }

    // Shows the current member (when logged in); else the default avatar and the login button.
    void renderInfo();
    // The logged-out look: default avatar, empty name and phone, the login button.
    void loginRequired();
    void didTouchUpLoginButton(tk::Button *button);

private:
    tk::ImageView *m_avatarImageView = nullptr;
    tk::Label *m_nameLabel = nullptr;
    tk::Label *m_phoneLabel = nullptr;
    tk::Button *m_loginButton = nullptr;
};
