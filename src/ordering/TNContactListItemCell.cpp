#include "ordering/TNContactListItemCell.h"

#include <QEvent>
#include <QFontMetrics>
#include <QVBoxLayout>

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "ui/TNUIColors.h"
#include "util/TNBottomLine.h"

TK_REGISTER_CLASS(TNContactListItemCell)

namespace {
constexpr int kMargin = 8;
constexpr int kIconSize = 30;
constexpr int kButtonSize = 30;
constexpr int kNameMaxWidth = 100;
} // namespace

TNContactListItemCell::TNContactListItemCell(QWidget *parent)
    : tk::TableViewCell(parent)
{
    initView();
}

void TNContactListItemCell::initView()
{
    setSelectionStyle(SelectionStyle::None);
    auto *layout = new QVBoxLayout(contentView());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(containerView());
    typeIconImageView();
    nameLabel();
    phoneLabel();
    addressLabel();
    menuButton();
    m_bottomLine = TNBottomLine::addBottomLine(containerView(), TNUIColors::lineGrey());
}

tk::View *TNContactListItemCell::containerView()
{
    if (!m_containerView) {
        m_containerView = new tk::View(contentView());
        m_containerView->setObjectName(QStringLiteral("containerView"));
        m_containerView->setFixedHeight(kContainerHeight);
        m_containerView->setBackgroundColor(Qt::white);
        m_containerView->installEventFilter(this);
    }
    return m_containerView;
}

tk::ImageView *TNContactListItemCell::typeIconImageView()
{
    if (!m_typeIconImageView) {
        m_typeIconImageView = new tk::ImageView(containerView());
        m_typeIconImageView->setObjectName(QStringLiteral("typeIconImageView"));
        m_typeIconImageView->setContentMode(tk::ImageView::ContentMode::AspectFit);
    }
    return m_typeIconImageView;
}

tk::Button *TNContactListItemCell::menuButton()
{
    if (!m_menuButton) {
        m_menuButton = new tk::Button(tk::Button::Type::Custom, containerView());
        m_menuButton->setObjectName(QStringLiteral("menuButton"));
        m_menuButton->setImage(tk::Image::named(QStringLiteral("icon_action.png")));
        m_menuButton->setBackgroundImage(tk::Image::named(QStringLiteral("btn1_bg_normal.png")), tk::Button::Normal);
        m_menuButton->setBackgroundImage(tk::Image::named(QStringLiteral("btn1_bg_pressed.png")),
                                         tk::Button::Highlighted);
        m_menuButton->setFixedSize(kButtonSize, kButtonSize);
        tk::Button *button = m_menuButton;
        m_menuButton->addTarget(this, [this, button] {
            if (TNContactListItemCellDelegate *delegate = m_delegate.get())
                delegate->didTouchUpMenuButton(this, button);
        });
    }
    return m_menuButton;
}

tk::Label *TNContactListItemCell::makeLabel(const QString &name, const QColor &color)
{
    auto *label = new tk::Label(containerView());
    label->setObjectName(name);
    label->setFont(tk::Font::system(14));
    label->setTextColor(color);
    return label;
}

tk::Label *TNContactListItemCell::nameLabel()
{
    if (!m_nameLabel) {
        m_nameLabel = makeLabel(QStringLiteral("nameLabel"), TNUIColors::textGrey());
        m_nameLabel->setNumberOfLines(1);
        m_nameLabel->setAdjustsFontSizeToFitWidth(true);
        m_nameLabel->setMinimumScaleFactor(0.7);
    }
    return m_nameLabel;
}

tk::Label *TNContactListItemCell::phoneLabel()
{
    if (!m_phoneLabel)
        m_phoneLabel = makeLabel(QStringLiteral("phoneLabel"), TNUIColors::titleGrey());
    return m_phoneLabel;
}

tk::Label *TNContactListItemCell::addressLabel()
{
    if (!m_addressLabel) {
        m_addressLabel = makeLabel(QStringLiteral("addressLabel"), TNUIColors::textGrey());
        m_addressLabel->setNumberOfLines(2);
        m_addressLabel->setWordWrap(true);
        m_addressLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    return m_addressLabel;
}

void TNContactListItemCell::setContactInfo(const std::shared_ptr<TNContactInfo> &contactInfo)
{
    m_contactInfo = contactInfo;
    nameLabel()->setText(contactInfo ? contactInfo->name() : QString());
    phoneLabel()->setText(contactInfo ? contactInfo->phone() : QString());
    addressLabel()->setText(contactInfo ? contactInfo->addressFormatted() : QString());
    const bool sender = contactInfo && contactInfo->type() == TNContactInfo::kTypeSender;
    typeIconImageView()->setImageNamed(sender ? QStringLiteral("address_start.png")
                                              : QStringLiteral("address_dest.png"));
    layoutContainer();
}

bool TNContactListItemCell::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_containerView && event->type() == QEvent::Resize)
        layoutContainer();
    return tk::TableViewCell::eventFilter(watched, event);
}

void TNContactListItemCell::layoutContainer()
{
    const int w = containerView()->width();
    typeIconImageView()->setGeometry(kMargin, kMargin, kIconSize, kIconSize);
    menuButton()->setGeometry(w - kMargin - kButtonSize, kMargin, kButtonSize, kButtonSize);
    const int lineHeight = QFontMetrics(tk::Font::system(14)).height();
    const int nameLeft = kMargin + kIconSize + kMargin;
    const int nameWidth = std::min(kNameMaxWidth, nameLabel()->sizeHint().width());
    nameLabel()->setGeometry(nameLeft, kMargin, nameWidth, lineHeight);
    const int phoneLeft = nameLeft + nameWidth + kMargin;
    phoneLabel()->setGeometry(phoneLeft, kMargin, std::max(0, menuButton()->x() - kMargin - phoneLeft), lineHeight);
    const int addressTop = kMargin + lineHeight + kMargin;
    addressLabel()->setGeometry(nameLeft, addressTop, std::max(0, menuButton()->x() - kMargin - nameLeft),
                                2 * QFontMetrics(tk::Font::system(14)).lineSpacing());
}

#include "moc_TNContactListItemCell.cpp"
