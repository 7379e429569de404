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
// Sizes in pixels. A name wider than kNameMaxWidth is capped at that width, and the label shrinks
// its font to fit.
constexpr int kContactListItemCellMargin = 8;
constexpr int kIconSize = 30;
constexpr int kButtonSize = 30;
constexpr int kNameMaxWidth = 100;
} // namespace

TNContactListItemCell::TNContactListItemCell(QWidget *parent)
    : tk::TableViewCell(parent)
{
    m_containerView = new tk::View(contentView());
    m_containerView->setObjectName(QStringLiteral("containerView"));
    m_containerView->setFixedHeight(kContainerHeight);
    m_containerView->setBackgroundColor(Qt::white);
    // The labels are placed with fixed geometry rather than a layout, so the filter reruns
    // layoutContainer on each resize of the container.
    m_containerView->installEventFilter(this);
    m_typeIconImageView = new tk::ImageView(m_containerView);
    m_typeIconImageView->setObjectName(QStringLiteral("typeIconImageView"));
    m_typeIconImageView->setContentMode(tk::ImageView::ContentMode::AspectFit);
    m_nameLabel = makeLabel(QStringLiteral("nameLabel"), TNUIColors::textGrey());
    m_nameLabel->setNumberOfLines(1);
    m_nameLabel->setAdjustsFontSizeToFitWidth(true);
    // The name may shrink to 70% of its font size to fit the capped width.
    m_nameLabel->setMinimumScaleFactor(0.7);
    m_phoneLabel = makeLabel(QStringLiteral("phoneLabel"), TNUIColors::titleGrey());
    m_addressLabel = makeLabel(QStringLiteral("addressLabel"), TNUIColors::textGrey());
    m_addressLabel->setNumberOfLines(2);
    m_addressLabel->setWordWrap(true);
    m_addressLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_menuButton = new tk::Button(tk::Button::Type::Custom, m_containerView);
    m_menuButton->setObjectName(QStringLiteral("menuButton"));
    m_menuButton->setImage(tk::Image::named(QStringLiteral("icon_action.png")));
    m_menuButton->setBackgroundImage(tk::Image::named(QStringLiteral("btn1_bg_normal.png")), tk::Button::Normal);
    m_menuButton->setBackgroundImage(tk::Image::named(QStringLiteral("btn1_bg_pressed.png")),
                                     tk::Button::Highlighted);
    m_menuButton->setFixedSize(kButtonSize, kButtonSize);
    // The button is captured so the delegate gets the button that was tapped. The delegate is
    // looked up at tap time, so one set after construction still gets the tap.
    tk::Button *button = m_menuButton;
    m_menuButton->addTarget(this, [this, button] {
        if (TNContactListItemCellDelegate *delegate = m_delegate.get())
            delegate->didTouchUpMenuButton(this, button);
    });
    initView();
}

void TNContactListItemCell::initView()
{
    setSelectionStyle(SelectionStyle::None);
    // This layout only stretches the container across the content view; the container's children
    // are placed by layoutContainer.
    auto *layout = new QVBoxLayout(contentView());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_containerView);
    m_bottomLine = TNBottomLine::addBottomLine(m_containerView, TNUIColors::lineGrey());
}

tk::Label *TNContactListItemCell::makeLabel(const QString &name, const QColor &color)
{
    auto *label = new tk::Label(m_containerView);
    label->setObjectName(name);
    label->setFont(tk::Font::system(14));
    label->setTextColor(color);
    return label;
}

void TNContactListItemCell::setContactInfo(const std::shared_ptr<TNContactInfo> &contactInfo)
{
    m_contactInfo = contactInfo;
    m_nameLabel->setText(contactInfo ? contactInfo->name() : QString());
    m_phoneLabel->setText(contactInfo ? contactInfo->phone() : QString());
    m_addressLabel->setText(contactInfo ? contactInfo->addressFormatted() : QString());
    // Any type other than the sender's, and a null contact, shows the destination icon.
    const bool sender = contactInfo && contactInfo->type() == TNContactInfo::kTypeSender;
    m_typeIconImageView->setImageNamed(sender ? QStringLiteral("address_start.png")
                                              : QStringLiteral("address_dest.png"));
    // Lays out again at once, since the name's width follows its new text and no resize may
    // follow.
    layoutContainer();
}

bool TNContactListItemCell::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_containerView && event->type() == QEvent::Resize)
        layoutContainer();
    // Passes every event on, so the filter only observes.
    return tk::TableViewCell::eventFilter(watched, event);
}

void TNContactListItemCell::layoutContainer()
{
    // Places the icon and the menu button in the top corners, the name and the phone on the first
    // line, and the address below them.
    const int w = m_containerView->width();
    m_typeIconImageView->setGeometry(kContactListItemCellMargin, kContactListItemCellMargin, kIconSize, kIconSize);
    m_menuButton->setGeometry(w - kContactListItemCellMargin - kButtonSize, kContactListItemCellMargin, kButtonSize,
                              kButtonSize);
    const int lineHeight = QFontMetrics(tk::Font::system(14)).height();
    const int nameLeft = kContactListItemCellMargin + kIconSize + kContactListItemCellMargin;
    // For example, a container 320 wide puts the menu at x 282 and the name at 46. A name 60 wide
    // puts the phone at 114 with width 160, and the address runs 228 wide from 46.
    const int nameWidth = std::min(kNameMaxWidth, m_nameLabel->sizeHint().width());
    m_nameLabel->setGeometry(nameLeft, kContactListItemCellMargin, nameWidth, lineHeight);
    const int phoneLeft = nameLeft + nameWidth + kContactListItemCellMargin;
    m_phoneLabel->setGeometry(phoneLeft, kContactListItemCellMargin,
                              std::max(0, m_menuButton->x() - kContactListItemCellMargin - phoneLeft), lineHeight);
    const int addressTop = kContactListItemCellMargin + lineHeight + kContactListItemCellMargin;
    m_addressLabel->setGeometry(nameLeft, addressTop,
                                std::max(0, m_menuButton->x() - kContactListItemCellMargin - nameLeft),
                                2 * QFontMetrics(tk::Font::system(14)).lineSpacing());
}

#include "moc_TNContactListItemCell.cpp"
