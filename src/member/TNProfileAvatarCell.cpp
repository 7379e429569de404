#include "member/TNProfileAvatarCell.h"

#include <QHBoxLayout>
#include <utility>

#include "app/TNAPICurrentUserManager.h"
#include "member/TNAvatarSave.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "platform/ui/RemoteImageLoader.h"
#include "ui/TNUIColors.h"

TK_REGISTER_CLASS(TNProfileAvatarCell)

namespace {
const QString kProfileAvatarCellDefaultAvatar = QStringLiteral("avatar_default.png");
} // namespace

TNProfileAvatarCell::TNProfileAvatarCell(QWidget *parent)
    : tk::TableViewCell(parent)
{
    m_titleLabel = new tk::Label(contentView());
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setText(QStringLiteral("头像"));
    m_titleLabel->setFont(tk::Font::system(14));
    m_titleLabel->setTextColor(TNUIColors::titleGrey());
    m_avatarImageView = new tk::ImageView(contentView());
    m_avatarImageView->setObjectName(QStringLiteral("avatarImageView"));
    m_avatarImageView->setFixedSize(kAvatarSide, kAvatarSide);
    m_avatarImageView->setContentMode(tk::ImageView::ContentMode::AspectFill);
    m_avatarImageView->setCircular(true);
    m_modifyButton = new tk::Button(tk::Button::Type::Custom, contentView());
    m_modifyButton->setObjectName(QStringLiteral("modifyButton"));
    m_modifyButton->setTitle(QStringLiteral("修改"));
    m_modifyButton->setTitleFont(tk::Font::system(14));
    m_modifyButton->setTitleColor(QColor::fromRgb(0x008EFF));
    m_modifyButton->setFixedSize(80, 40);
    m_modifyButton->setContentHorizontalAlignment(Qt::AlignRight);
    tk::Button *button = m_modifyButton;
    m_modifyButton->addTarget(this, [this, button] { didTouchUpModifyButton(button); });
    m_pictureSource = new TNPictureSource(this, QStringLiteral("修改头像"), QStringLiteral("avatarSourceSheet"),
                                          [this](const QImage &image) { picked(image); });
    setSelectionStyle(SelectionStyle::None);
    setAccessoryType(AccessoryType::DisclosureIndicator);
    // Title 8 from the left; the avatar from 80 points in, 6 below the top; "修改" at the right edge.
    auto *row = new QHBoxLayout(contentView());
    row->setContentsMargins(8, 6, 0, 6);
    row->setSpacing(0);
    m_titleLabel->setFixedWidth(72);
    row->addWidget(m_titleLabel, 0, Qt::AlignVCenter);
    row->addWidget(m_avatarImageView, 0, Qt::AlignVCenter);
    row->addStretch(1);
    row->addWidget(m_modifyButton, 0, Qt::AlignVCenter);
    if (const std::shared_ptr<TNMember> member = TNAPICurrentUserManager::instance()->currentUser())
        tk::RemoteImageLoader::shared()->setImage(m_avatarImageView, member->avatar(),
                                                  tk::Image::named(kProfileAvatarCellDefaultAvatar));
    else
        m_avatarImageView->setImageNamed(kProfileAvatarCellDefaultAvatar);
}

TNProfileAvatarCell::~TNProfileAvatarCell() = default;

void TNProfileAvatarCell::didTouchUpModifyButton(tk::Button *) { m_pictureSource->showSheet(); }

void TNProfileAvatarCell::picked(const QImage &image)
{
    m_imageToUpload = image;
    TNAvatarSave *save = TNAvatarSave::start(std::exchange(m_imageToUpload, QImage()));
    connect(save, &TNAvatarSave::saved, this, &TNProfileAvatarCell::saved);
}

void TNProfileAvatarCell::saved(const QString &avatar)
{
    m_avatar = avatar;
    // The picture shown so far stays until the new one has arrived.
    tk::RemoteImageLoader::shared()->setImage(m_avatarImageView, m_avatar, m_avatarImageView->image());
}

#include "moc_TNProfileAvatarCell.cpp"
