/*
 * Lays out the home's cargo-type row by hand inside a container of fixed height holding an icon, a
 * caption and a read-only text field. An event filter on the container re-runs the layout on every
 * resize of the container. setCargoType keeps the chosen type and writes its name into the field,
 * or empty text for null.
 */
#include "lines/TNHomeCargoTypeCell.h"

#include <QEvent>
#include <QVBoxLayout>

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "util/TNColor.h"

TK_REGISTER_CLASS(TNHomeCargoTypeCell)

TNHomeCargoTypeCell::TNHomeCargoTypeCell(QWidget *parent)
    : tk::TableViewCell(parent)
{
    m_containerView = new tk::View(contentView());
    m_containerView->setObjectName(QStringLiteral("containerView"));
    m_containerView->setFixedHeight(kContainerHeight);
    // Lets eventFilter redo the manual layout each time the container is resized.
    m_containerView->installEventFilter(this);
    m_iconImageView = new tk::ImageView(tk::Image::named(QStringLiteral("goods_icon.png")), m_containerView);
    m_iconImageView->setObjectName(QStringLiteral("iconImageView"));
    m_iconImageView->setContentMode(tk::ImageView::ContentMode::AspectFit);
    m_typeLabel = new tk::Label(QStringLiteral("货物类型"), m_containerView);
    m_typeLabel->setObjectName(QStringLiteral("typeLabel"));
    m_typeLabel->setFont(tk::Font::system(13));
    m_typeLabel->setTextColor(TNColor::colorWithRGB(0xADADAD));
    m_typeTextField = new tk::TextField(m_containerView);
    m_typeTextField->setObjectName(QStringLiteral("typeTextField"));
    m_typeTextField->setFont(tk::Font::system(14));
    m_typeTextField->setTextColor(TNColor::colorWithRGB(0x666666));
    m_typeTextField->setPlaceholder(QStringLiteral("请选择货物类型"));
    m_typeTextField->setDelegate(this);
    // Taps go through to the row, whose selection opens the picker.
    m_typeTextField->setAttribute(Qt::WA_TransparentForMouseEvents);
    initView();
}

void TNHomeCargoTypeCell::initView()
{
    setSelectionStyle(SelectionStyle::None);
    auto *layout = new QVBoxLayout(contentView());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_containerView);
    setAccessoryType(AccessoryType::DisclosureIndicator);
    // A first pass before the container has its real width; the max(0, …) clamps keep the widths
    // from going negative.
    layoutContainer();
}

void TNHomeCargoTypeCell::setCargoType(const std::shared_ptr<TNCargoType> &cargoType)
{
    m_cargoType = cargoType;
    m_typeTextField->setText(cargoType ? cargoType->name() : QString());
}

// Refused, so the field does not start editing even if it gains focus.
std::optional<bool> TNHomeCargoTypeCell::textFieldShouldBeginEditing(tk::TextField *) { return false; }

std::optional<bool> TNHomeCargoTypeCell::textFieldShouldReturn(tk::TextField *field)
{
    return field->resignFirstResponder();
}

bool TNHomeCargoTypeCell::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_containerView && event->type() == QEvent::Resize)
        layoutContainer();
    // All events, including the resize just handled, go on to the base filter; nothing is consumed
    // here.
    return tk::TableViewCell::eventFilter(watched, event);
}

void TNHomeCargoTypeCell::layoutContainer()
{
    const int width = m_containerView->width();
    // Centred vertically: (50 - 28) / 2 = 11 from the top.
    m_iconImageView->setGeometry(kInset, (kContainerHeight - kIconSize) / 2, kIconSize, kIconSize);
    // 8 + 28 + 8 = 44: text starts one inset right of the icon.
    const int left = kInset + kIconSize + kInset;
    const int labelHeight = m_typeLabel->sizeHint().height();
    // Example: a container 320 wide gives a caption 320 - 44 - 8 = 268 wide.
    m_typeLabel->setGeometry(left, kInset, std::max(0, width - left - kInset), labelHeight);
    // Under the caption, left-aligned with it.
    const int fieldTop = kInset + labelHeight;
    // Example: with a caption 16 high, the field's top is 24 and its height is 50 - 4 - 24 = 22.
    m_typeTextField->setGeometry(left, fieldTop, std::max(0, width - left - kInset),
                                 std::max(0, kContainerHeight - kInset / 2 - fieldTop));
}

#include "moc_TNHomeCargoTypeCell.cpp"
