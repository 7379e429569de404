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
    initView();
}

void TNHomeCargoTypeCell::initView()
{
    setSelectionStyle(SelectionStyle::None);
    auto *layout = new QVBoxLayout(contentView());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(containerView());
    iconImageView();
    typeLabel();
    typeTextField();
    setAccessoryType(AccessoryType::DisclosureIndicator);
    layoutContainer();
}

tk::View *TNHomeCargoTypeCell::containerView()
{
    if (!m_containerView) {
        m_containerView = new tk::View(contentView());
        m_containerView->setObjectName(QStringLiteral("containerView"));
        m_containerView->setFixedHeight(kContainerHeight);
        m_containerView->installEventFilter(this);
    }
    return m_containerView;
}

tk::ImageView *TNHomeCargoTypeCell::iconImageView()
{
    if (!m_iconImageView) {
        m_iconImageView = new tk::ImageView(tk::Image::named(QStringLiteral("goods_icon.png")), containerView());
        m_iconImageView->setObjectName(QStringLiteral("iconImageView"));
        m_iconImageView->setContentMode(tk::ImageView::ContentMode::AspectFit);
    }
    return m_iconImageView;
}

tk::Label *TNHomeCargoTypeCell::typeLabel()
{
    if (!m_typeLabel) {
        m_typeLabel = new tk::Label(QStringLiteral("货物类型"), containerView());
        m_typeLabel->setObjectName(QStringLiteral("typeLabel"));
        m_typeLabel->setFont(tk::Font::system(13));
        m_typeLabel->setTextColor(TNColor::colorWithRGB(0xADADAD));
    }
    return m_typeLabel;
}

tk::TextField *TNHomeCargoTypeCell::typeTextField()
{
    if (!m_typeTextField) {
        m_typeTextField = new tk::TextField(containerView());
        m_typeTextField->setObjectName(QStringLiteral("typeTextField"));
        m_typeTextField->setFont(tk::Font::system(14));
        m_typeTextField->setTextColor(TNColor::colorWithRGB(0x666666));
        m_typeTextField->setPlaceholder(QStringLiteral("请选择货物类型"));
        m_typeTextField->setDelegate(this);
        // Taps go through to the row, whose selection opens the picker.
        m_typeTextField->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    return m_typeTextField;
}

void TNHomeCargoTypeCell::setCargoType(const std::shared_ptr<TNCargoType> &cargoType)
{
    m_cargoType = cargoType;
    typeTextField()->setText(cargoType ? cargoType->name() : QString());
}

std::optional<bool> TNHomeCargoTypeCell::textFieldShouldBeginEditing(tk::TextField *) { return false; }

std::optional<bool> TNHomeCargoTypeCell::textFieldShouldReturn(tk::TextField *field)
{
    return field->resignFirstResponder();
}

bool TNHomeCargoTypeCell::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_containerView && event->type() == QEvent::Resize)
        layoutContainer();
    return tk::TableViewCell::eventFilter(watched, event);
}

void TNHomeCargoTypeCell::layoutContainer()
{
    const int width = containerView()->width();
    iconImageView()->setGeometry(kInset, (kContainerHeight - kIconSize) / 2, kIconSize, kIconSize);
    const int left = kInset + kIconSize + kInset;
    const int labelHeight = typeLabel()->sizeHint().height();
    typeLabel()->setGeometry(left, kInset, std::max(0, width - left - kInset), labelHeight);
    // Under the caption, left-aligned with it.
    const int fieldTop = kInset + labelHeight;
    typeTextField()->setGeometry(left, fieldTop, std::max(0, width - left - kInset),
                                 std::max(0, kContainerHeight - kInset / 2 - fieldTop));
}

#include "moc_TNHomeCargoTypeCell.cpp"
