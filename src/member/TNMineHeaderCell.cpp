/*
 * Builds the member header's avatar, name, phone and login button on a transparent row over the
 * bar picture, and keeps them in step with the login state. The constructor draws the current
 * state once. It then observes the login, avatar and auto-login events to redraw, and the
 * login-required event to clear. The destructor removes these observers. The login button only
 * posts login-required, so this header clears itself too.
 */
#include "member/TNMineHeaderCell.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "app/TNAPICurrentUserManager.h"
#include "app/TNEvents.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "platform/ui/RemoteImageLoader.h"
#include "util/TNPhoneMask.h"

TK_REGISTER_CLASS(TNMineHeaderCell)

namespace {
// The default image passed with every setImage call here, for the logged-out look and for the
// member's avatar alike.
const QString kDefaultAvatar = QStringLiteral("avatar_default.png");
}

TNMineHeaderCell::TNMineHeaderCell(QWidget *parent)
    : tk::TableViewCell(parent)
{
    m_avatarImageView = new tk::ImageView(contentView());
    m_avatarImageView->setObjectName(QStringLiteral("avatarImageView"));
    m_avatarImageView->setFixedSize(kAvatarSide, kAvatarSide);
    m_avatarImageView->setContentMode(tk::ImageView::ContentMode::AspectFill);
    m_avatarImageView->setCircular(true);
    m_nameLabel = new tk::Label(contentView());
    m_nameLabel->setObjectName(QStringLiteral("nameLabel"));
    m_nameLabel->setFont(tk::Font::system(17));
    m_nameLabel->setTextColor(Qt::white);
    m_phoneLabel = new tk::Label(contentView());
    m_phoneLabel->setObjectName(QStringLiteral("phoneLabel"));
    m_phoneLabel->setFont(tk::Font::system(15));
    m_phoneLabel->setTextColor(Qt::white);
    m_loginButton = new tk::Button(tk::Button::Type::Custom, contentView());
    m_loginButton->setObjectName(QStringLiteral("loginButton"));
    m_loginButton->setTitle(QStringLiteral("点击登录"));
    m_loginButton->setTitleColor(Qt::white);
    tk::Button *button = m_loginButton;
    // The button pointer is captured so the handler can pass it on, matching
    // didTouchUpLoginButton's signature.
    m_loginButton->addTarget(this, [this, button] { didTouchUpLoginButton(button); });
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(Qt::transparent);
    setBackgroundView(new tk::ImageView(tk::Image::named(QStringLiteral("topbar.png"))));

    // Avatar 16 from the left, 40 from the top, 16 from the bottom; name and phone 20 right of it, the name 8 below
    // the avatar's top; the login button in the same column, centred on the avatar.
    auto *grid = new QGridLayout(contentView());
    grid->setContentsMargins(16, 40, 16, 16);
    grid->setHorizontalSpacing(20);
    grid->setColumnStretch(1, 1);
    grid->addWidget(m_avatarImageView, 0, 0);
    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 8, 0, 0);
    texts->setSpacing(8);
    texts->addWidget(m_nameLabel);
    texts->addWidget(m_phoneLabel);
    texts->addStretch(1);
    grid->addLayout(texts, 0, 1);
    // Shares cell (0, 1) with the text column, left-aligned and centred vertically, so it sits
    // over where the name and phone go.
    grid->addWidget(m_loginButton, 0, 1, Qt::AlignLeft | Qt::AlignVCenter);

    // Drawn before any event arrives, so a header made after a login shows the member at once.
    renderInfo();
    auto &center = fd::NotificationCenter::instance();
    // All three only redraw; renderInfo decides between the member and the logged-out look.
    for (const QString &event : {TNEvents::kEventLoginSuccess, TNEvents::kEventAvatarUpdated,
                                 TNEvents::kEventAutoLoginFailed})
        center.addObserver(this, event, [this](const fd::Notification &) { renderInfo(); });
    center.addObserver(this, TNEvents::kEventLoginRequired, [this](const fd::Notification &) { loginRequired(); });
}

// Drops every observation this cell registered on the center.
TNMineHeaderCell::~TNMineHeaderCell() { fd::NotificationCenter::instance().removeObserver(this); }

void TNMineHeaderCell::renderInfo()
{
    auto *state = TNAPICurrentUserManager::instance();
    const std::shared_ptr<TNMember> member = state->currentUser();
    // Logged in but without a member object counts as logged out.
    if (!state->isLogined() || !member) {
        tk::RemoteImageLoader::shared()->setImage(m_avatarImageView, QString(), tk::Image::named(kDefaultAvatar));
        m_loginButton->setVisible(true);
        return;
    }
    tk::RemoteImageLoader::shared()->setImage(m_avatarImageView, member->avatar(), tk::Image::named(kDefaultAvatar));
    m_nameLabel->setText(member->name());
    // Only the masked form of the phone is shown.
    m_phoneLabel->setText(TNPhoneMask::masked(member->phone()));
    m_loginButton->setVisible(false);
}

void TNMineHeaderCell::loginRequired()
{
    // A picture of the last member still on its way must not land after the logout.
    tk::RemoteImageLoader::shared()->setImage(m_avatarImageView, QString(), tk::Image::named(kDefaultAvatar));
    m_nameLabel->setText(QString());
    m_phoneLabel->setText(QString());
    m_loginButton->setVisible(true);
}

void TNMineHeaderCell::didTouchUpLoginButton(tk::Button *)
{
    // This header observes the same event, so it clears itself as well.
    fd::NotificationCenter::instance().post(TNEvents::kEventLoginRequired);
}

#include "moc_TNMineHeaderCell.cpp"
