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
const QString kDefaultAvatar = QStringLiteral("avatar_default.png");
}

TNMineHeaderCell::TNMineHeaderCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : tk::TableViewCell(style, reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(Qt::transparent);
    setBackgroundView(new tk::ImageView(tk::Image::named(QStringLiteral("topbar.png"))));

    // Avatar 16 from the left, 40 from the top, 16 from the bottom; name and phone 20 right of it, the name 8 below
    // the avatar's top; the login button in the same column, centred on the avatar.
    auto *grid = new QGridLayout(contentView());
    grid->setContentsMargins(16, 40, 16, 16);
    grid->setHorizontalSpacing(20);
    grid->setColumnStretch(1, 1);
    grid->addWidget(avatarImageView(), 0, 0);
    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 8, 0, 0);
    texts->setSpacing(8);
    texts->addWidget(nameLabel());
    texts->addWidget(phoneLabel());
    texts->addStretch(1);
    grid->addLayout(texts, 0, 1);
    grid->addWidget(loginButton(), 0, 1, Qt::AlignLeft | Qt::AlignVCenter);

    renderInfo();
    auto &center = fd::NotificationCenter::instance();
    for (const QString &event : {TNEvents::kEventLoginSuccess, TNEvents::kEventAvatarUpdated,
                                 TNEvents::kEventAutoLoginFailed})
        center.addObserver(this, event, [this](const fd::Notification &) { renderInfo(); });
    center.addObserver(this, TNEvents::kEventLoginRequired, [this](const fd::Notification &) { loginRequired(); });
}

TNMineHeaderCell::~TNMineHeaderCell() { fd::NotificationCenter::instance().removeObserver(this); }

tk::ImageView *TNMineHeaderCell::avatarImageView()
{
    if (!m_avatarImageView) {
        m_avatarImageView = new tk::ImageView(contentView());
        m_avatarImageView->setObjectName(QStringLiteral("avatarImageView"));
        m_avatarImageView->setFixedSize(kAvatarSide, kAvatarSide);
        m_avatarImageView->setContentMode(tk::ImageView::ContentMode::AspectFill);
        m_avatarImageView->setCircular(true);
    }
    return m_avatarImageView;
}

tk::Label *TNMineHeaderCell::nameLabel()
{
    if (!m_nameLabel) {
        m_nameLabel = new tk::Label(contentView());
        m_nameLabel->setObjectName(QStringLiteral("nameLabel"));
        m_nameLabel->setFont(tk::Font::system(17));
        m_nameLabel->setTextColor(Qt::white);
    }
    return m_nameLabel;
}

tk::Label *TNMineHeaderCell::phoneLabel()
{
    if (!m_phoneLabel) {
        m_phoneLabel = new tk::Label(contentView());
        m_phoneLabel->setObjectName(QStringLiteral("phoneLabel"));
        m_phoneLabel->setFont(tk::Font::system(15));
        m_phoneLabel->setTextColor(Qt::white);
    }
    return m_phoneLabel;
}

tk::Button *TNMineHeaderCell::loginButton()
{
    if (!m_loginButton) {
        m_loginButton = new tk::Button(tk::Button::Type::Custom, contentView());
        m_loginButton->setObjectName(QStringLiteral("loginButton"));
        m_loginButton->setTitle(QStringLiteral("点击登录"));
        m_loginButton->setTitleColor(Qt::white);
        tk::Button *button = m_loginButton;
        m_loginButton->addTarget(this, [this, button] { didTouchUpLoginButton(button); });
    }
    return m_loginButton;
}

void TNMineHeaderCell::renderInfo()
{
    auto *state = TNAPICurrentUserManager::instance();
    const std::shared_ptr<TNMember> member = state->currentUser();
    if (!state->isLogined() || !member) {
        tk::RemoteImageLoader::shared()->setImage(avatarImageView(), QString(), tk::Image::named(kDefaultAvatar));
        loginButton()->setVisible(true);
        return;
    }
    tk::RemoteImageLoader::shared()->setImage(avatarImageView(), member->avatar(), tk::Image::named(kDefaultAvatar));
    nameLabel()->setText(member->name());
    phoneLabel()->setText(TNPhoneMask::masked(member->phone()));
    loginButton()->setVisible(false);
}

void TNMineHeaderCell::loginRequired()
{
    // A picture of the last member still on its way must not land after the logout.
    tk::RemoteImageLoader::shared()->setImage(avatarImageView(), QString(), tk::Image::named(kDefaultAvatar));
    nameLabel()->setText(QString());
    phoneLabel()->setText(QString());
    loginButton()->setVisible(true);
}

void TNMineHeaderCell::didTouchUpLoginButton(tk::Button *)
{
    fd::NotificationCenter::instance().post(TNEvents::kEventLoginRequired);
}

#include "moc_TNMineHeaderCell.cpp"
