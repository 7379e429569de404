/*
 * Draws and lays out one table row: a content view with optional default labels, an accessory,
 * background views, and a delete button that a swipe reveals. layoutParts is the one place that
 * sets the parts' geometry, and every setter that changes a part, the selection or the highlight
 * calls it, as does each resize. Mouse events turn a press into a highlight, a leftward drag into
 * the table's cellSwiped, and a release inside the cell into cellTapped. The delete button calls
 * cellDeleteConfirmed. This file only reads the table pointer, and it checks that pointer for null
 * before each call back.
 */
#include "platform/ui/TableViewCell.h"

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace tk {

namespace {
// Width taken from the content view when an accessory type or accessory view is present;
// paintEvent draws the built-in accessory inside this strip.
constexpr int kAccessoryWidth = 33;
// Left inset shared by the default labels and the separator line.
constexpr int kSeparatorInset = 15;
const QColor kSelectedColor(0xD9D9D9);
} // namespace

TableView *TableViewCell::tableView() const { return m_table; }

// Passes an empty identifier, so reuseIdentifier() falls back to the class name.
TableViewCell::TableViewCell(QWidget *parent) : TableViewCell(Style::Default, QString(), parent) {}

TableViewCell::TableViewCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : View(parent), m_style(style), m_reuseIdentifier(reuseIdentifier)
{
    setBackgroundColor(Qt::white);
    m_contentView = new View(this);
    m_contentView->setObjectName(QStringLiteral("contentView"));
    // Starts at the screen's width and 44 high, the same height preferredHeight answers by
    // default.
    resize(Screen::bounds().width(), 44);
}

TableViewCell::~TableViewCell() = default;

QString TableViewCell::reuseIdentifier() const
{
    // metaObject() names the most-derived class that declares Q_OBJECT, so a subclass without its
    // own Q_OBJECT reports its base's name.
    return m_reuseIdentifier.isEmpty() ? QString::fromLatin1(metaObject()->className()) : m_reuseIdentifier;
}

Label *TableViewCell::textLabel()
{
    if (!m_textLabel) {
        m_textLabel = new Label(m_contentView);
        m_textLabel->setObjectName(QStringLiteral("textLabel"));
        m_textLabel->setFont(Font::system(17));
        m_textLabel->show();
        // A label made after the last resize gets its geometry here; without this call it would
        // stay unplaced until the cell is resized.
        layoutParts();
    }
    return m_textLabel;
}

Label *TableViewCell::detailTextLabel()
{
    if (!m_detailLabel) {
        m_detailLabel = new Label(m_contentView);
        m_detailLabel->setObjectName(QStringLiteral("detailTextLabel"));
        // Subtitle puts a smaller 12-point detail under the text; the other styles use 17 points,
        // and Value1 also right-aligns it.
        m_detailLabel->setFont(Font::system(m_style == Style::Subtitle ? 12 : 17));
        m_detailLabel->setTextColor(QColor(0x8E8E93));
        if (m_style == Style::Value1)
            m_detailLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_detailLabel->show();
        layoutParts();
    }
    return m_detailLabel;
}

void TableViewCell::setSelectionStyle(SelectionStyle style)
{
    m_selectionStyle = style;
    update();
}

void TableViewCell::setAccessoryType(AccessoryType type)
{
    m_accessory = type;
    layoutParts();
    update();
}

void TableViewCell::setAccessoryView(QWidget *view)
{
    // The old view is deleted later only when a different view replaces it, so passing the current
    // view again keeps it; passing nullptr deletes the old one and leaves no accessory view.
    if (m_accessoryView && m_accessoryView != view)
        m_accessoryView->deleteLater();
    m_accessoryView = view;
    if (view) {
        view->setParent(this);
        view->show();
    }
    layoutParts();
}

void TableViewCell::setBackgroundView(QWidget *view)
{
    if (m_backgroundView && m_backgroundView != view)
        m_backgroundView->deleteLater();
    m_backgroundView = view;
    if (view) {
        view->setParent(this);
        view->show();
    }
    layoutParts();
}

void TableViewCell::setSelectedBackgroundView(QWidget *view)
{
    if (m_selectedBackgroundView && m_selectedBackgroundView != view)
        m_selectedBackgroundView->deleteLater();
    m_selectedBackgroundView = view;
    // It is not shown here; layoutParts shows it only while the cell is selected or highlighted.
    if (view)
        view->setParent(this);
    layoutParts();
}

// The animated flag is ignored; layoutParts updates the selected background view's visibility.
void TableViewCell::setSelected(bool selected, bool)
{
    m_selected = selected;
    layoutParts();
    update();
}

void TableViewCell::setHighlighted(bool highlighted, bool)
{
    m_highlighted = highlighted;
    layoutParts();
    update();
}

IndexPath TableViewCell::indexPath() const { return m_table ? m_table->indexPathForCell(this) : IndexPath(); }

int TableViewCell::preferredHeight(int width) const
{
    // A fixed height wins whatever the width: after setFixedHeight(60), min and max are both 60,
    // so the answer is 60.
    if (minimumHeight() > 0 && minimumHeight() == maximumHeight())
        return minimumHeight();
    const bool accessory = m_accessory != AccessoryType::None || m_accessoryView;
    // The layout measures only the content's share of the width: 375 wide with an accessory gives
    // 342.
    const int contentWidth = std::max(0, width - (accessory ? kAccessoryWidth : 0));
    if (QLayout *layout = m_contentView->layout()) {
        // Height-for-width layouts, such as wrapping labels, are measured at that width. The
        // result never drops below the layout's minimum, the content view's minimum, or 1.
        int h = layout->hasHeightForWidth() ? layout->totalHeightForWidth(contentWidth)
                                            : layout->totalSizeHint().height();
        h = std::max(h, layout->totalMinimumSize().height());
        if (m_contentView->minimumHeight() > 0)
            h = std::max(h, m_contentView->minimumHeight());
        return std::max(h, 1);
    }
    // With no layout, the content view's minimum height applies, else 44.
    if (m_contentView->minimumHeight() > 0)
        return m_contentView->minimumHeight();
    return 44;
}

// The button is made once and then only hidden, so a null pointer or a hidden button both answer
// false.
bool TableViewCell::isShowingDeleteConfirmation() const { return m_deleteButton && !m_deleteButton->isHidden(); }

void TableViewCell::showDeleteConfirmation(const QString &title)
{
    if (!m_deleteButton) {
        m_deleteButton = new Button(Button::Type::Custom, this);
        m_deleteButton->setObjectName(QStringLiteral("deleteConfirmationButton"));
        m_deleteButton->setBackgroundColor(QColor(0xFF3B30));
        m_deleteButton->setTitleColor(Qt::white);
        m_deleteButton->setTitleFont(Font::system(17));
        // m_table is read at the time of the tap, so a cell no longer on a table does nothing.
        connect(m_deleteButton, &Button::touchUpInside, this, [this] {
            if (m_table)
                m_table->cellDeleteConfirmed(this);
        });
    }
    m_deleteButton->setTitle(title);
    m_deleteButton->show();
    m_deleteButton->raise();
    layoutParts();
}

void TableViewCell::hideDeleteConfirmation()
{
    if (m_deleteButton)
        m_deleteButton->hide();
    layoutParts();
}

void TableViewCell::layoutParts()
{
    const QRect r = rect();
    if (m_backgroundView)
        m_backgroundView->setGeometry(r);
    if (m_selectedBackgroundView) {
        m_selectedBackgroundView->setGeometry(r);
        m_selectedBackgroundView->setVisible(m_selected || m_highlighted);
        m_selectedBackgroundView->raise();
    }
    const bool accessory = m_accessory != AccessoryType::None || m_accessoryView;
    int contentWidth = r.width() - (accessory ? kAccessoryWidth : 0);
    int shift = 0;
    if (isShowingDeleteConfirmation()) {
        // Button width is its title's hint plus 30, at least 74: a hint of 40 gives 74, a hint of
        // 60 gives 90.
        const int w = std::max(74, m_deleteButton->sizeHint().width() + 30);
        m_deleteButton->setGeometry(r.width() - w, 0, w, r.height());
        shift = w;
    }
    // The content keeps its width but slides left by the button's width, so its right part goes
    // under the button; the accessory view shifts by the same amount.
    m_contentView->setGeometry(-shift, 0, contentWidth, r.height());
    m_contentView->raise();
    if (m_accessoryView) {
        // An accessory view that was sized explicitly keeps its size, otherwise it uses its size
        // hint; it sits 10 from the right edge, centred vertically.
        QSize s = m_accessoryView->testAttribute(Qt::WA_Resized) ? m_accessoryView->size() : m_accessoryView->sizeHint();
        m_accessoryView->setGeometry(r.width() - s.width() - 10 - shift, (r.height() - s.height()) / 2, s.width(),
                                     s.height());
        m_accessoryView->raise();
    }
    // These raise calls set the stacking from bottom to top: background, selected background,
    // content, accessory view, delete button.
    if (m_deleteButton)
        m_deleteButton->raise();
    // The default labels when the content view has no layout of its own.
    if (!m_contentView->layout()) {
        // The labels get the content width less both insets: 342 gives 312.
        const int w = m_contentView->width() - 2 * kSeparatorInset;
        const int h = m_contentView->height();
        // Subtitle stacks text over detail in two halves; other styles with both labels split the
        // width in two; text alone fills the whole area; a detail label without a text label is
        // not placed here.
        if (m_textLabel && m_detailLabel && m_style == Style::Subtitle) {
            m_textLabel->setGeometry(kSeparatorInset, 4, w, h / 2 - 2);
            m_detailLabel->setGeometry(kSeparatorInset, h / 2, w, h / 2 - 4);
        } else if (m_textLabel && m_detailLabel) {
            m_textLabel->setGeometry(kSeparatorInset, 0, w / 2, h);
            m_detailLabel->setGeometry(kSeparatorInset + w / 2, 0, w / 2, h);
        } else if (m_textLabel) {
            m_textLabel->setGeometry(kSeparatorInset, 0, w, h);
        }
    }
}

void TableViewCell::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    layoutParts();
}

void TableViewCell::paintEvent(QPaintEvent *event)
{
    View::paintEvent(event);
    QPainter painter(this);
    // The gray fill is used only when no selected background view is set and the selection style
    // is not None.
    if ((m_selected || m_highlighted) && m_selectionStyle != SelectionStyle::None && !m_selectedBackgroundView)
        painter.fillRect(rect(), kSelectedColor);
    // Drawn only when there is no accessory view; Checkmark draws a tick, and every other type
    // draws the chevron.
    const bool accessoryShown = !m_accessoryView && m_accessory != AccessoryType::None;
    if (accessoryShown) {
        painter.setRenderHint(QPainter::Antialiasing);
        const int cx = width() - kAccessoryWidth / 2 - 4;
        const int cy = height() / 2;
        if (m_accessory == AccessoryType::Checkmark) {
            painter.setPen(QPen(QColor(0x007AFF), 2));
            QPainterPath path;
            path.moveTo(cx - 6, cy);
            path.lineTo(cx - 2, cy + 4);
            path.lineTo(cx + 6, cy - 5);
            painter.drawPath(path);
        } else {
            painter.setPen(QPen(QColor(0xC7C7CC), 2));
            QPainterPath path;
            path.moveTo(cx - 2, cy - 6);
            path.lineTo(cx + 4, cy);
            path.lineTo(cx - 2, cy + 6);
            painter.drawPath(path);
        }
    }
    if (m_drawSeparator && m_table) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        // A one-pixel line along the bottom, from the inset to the right edge, in the table's
        // separator colour.
        painter.fillRect(QRect(kSeparatorInset, height() - 1, width() - kSeparatorInset, 1), m_table->separatorColor());
    }
}

void TableViewCell::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    m_swiped = false;
    m_pressPos = event->position().toPoint();
    // Highlights only when the table allows selection and the cell's style is not None.
    if (m_table && m_table->allowsSelection() && m_selectionStyle != SelectionStyle::None)
        setHighlighted(true, false);
    event->accept();
}

void TableViewCell::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed || m_swiped)
        return;
    const QPoint d = event->position().toPoint() - m_pressPos;
    // A swipe is a drag of more than 30 pixels left that stays within 20 pixels vertically;
    // m_swiped makes it fire once per press.
    if (d.x() < -30 && std::abs(d.y()) < 20) {
        m_swiped = true;
        if (m_highlighted)
            setHighlighted(false, false);
        if (m_table)
            m_table->cellSwiped(this);
    }
    event->accept();
}

void TableViewCell::mouseReleaseEvent(QMouseEvent *event)
{
    const bool wasPressed = m_pressed;
    m_pressed = false;
    if (m_highlighted)
        setHighlighted(false, false);
    // A tap needs a press that did not become a swipe and a release inside the cell, so dragging
    // out before release cancels it.
    if (wasPressed && !m_swiped && rect().contains(event->position().toPoint()) && m_table)
        m_table->cellTapped(this);
    // Cleared so the next press starts fresh.
    m_swiped = false;
    event->accept();
}

void TableViewCell::prepareForReuse()
{
    // Selection is left as it is; only the transient highlight and the swipe end.
    if (m_highlighted)
        setHighlighted(false, false);
    hideDeleteConfirmation();
}

} // namespace tk

#include "moc_TableViewCell.cpp"
