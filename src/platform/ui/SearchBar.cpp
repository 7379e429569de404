/*
 * Wraps a text field and a hidden cancel button in a fixed-height bar, and forwards the field's
 * events to the bar's own delegate as search-bar calls. The bar makes itself the field's delegate
 * and clears that in its destructor. First-responder calls pass straight through to the field.
 * Text changes are both emitted as a signal and passed to the delegate.
 */
#include "platform/ui/SearchBar.h"

#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"

#include <QHBoxLayout>
#include <QPainter>

namespace tk {

SearchBar::SearchBar(QWidget *parent)
    : View(parent), m_field(new TextField(this)), m_cancel(new Button(Button::Type::System, this))
{
    setObjectName(QStringLiteral("searchBar"));
    setBackgroundColor(QColor(0xC9, 0xC9, 0xCE));
    setFixedHeight(44);
    m_field->setObjectName(QStringLiteral("searchBarTextField"));
    m_field->setBackgroundColor(Qt::white);
    m_field->setCornerRadius(5);
    m_field->setTextInsets(QMargins(8, 0, 8, 0));
    m_field->setReturnKeyType(TextField::ReturnKeyType::Search);
    m_field->setDelegate(this);
    m_cancel->setObjectName(QStringLiteral("searchBarCancelButton"));
    m_cancel->setTitle(QStringLiteral("取消"));
    // The title takes whatever m_tint holds at construction; setTintColor keeps it in step
    // afterwards.
    m_cancel->setTitleColor(m_tint);
    m_cancel->setVisible(false);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(8);
    // Stretch 1 gives the field all the width the cancel button leaves.
    row->addWidget(m_field, 1);
    row->addWidget(m_cancel);
    connect(m_field, &TextField::textChanged, this, [this](const QString &text) {
        emit textChanged(text);
        if (SearchBarDelegate *d = m_delegate.get())
            d->textDidChange(this, text);
    });
    connect(m_cancel, &Button::touchUpInside, this, [this] {
        if (SearchBarDelegate *d = m_delegate.get())
            d->searchBarCancelButtonClicked(this);
    });
}

SearchBar::~SearchBar()
{
    // Detaches the bar from the field before the bar is torn down, so the field holds no delegate
    // pointer to a half-destroyed bar.
    m_field->setDelegate(nullptr);
}

QString SearchBar::text() const
{
    return m_field->text();
}

void SearchBar::setText(const QString &text)
{
    m_field->setText(text);
}

QString SearchBar::placeholder() const
{
    return m_field->placeholder();
}

void SearchBar::setPlaceholder(const QString &placeholder)
{
    m_field->setPlaceholder(placeholder);
}

void SearchBar::setShowsCancelButton(bool shows)
{
    m_showsCancel = shows;
    m_cancel->setVisible(shows);
}

void SearchBar::setBarTintPattern(const QImage &pattern)
{
    m_pattern = pattern;
    update();
}

void SearchBar::setTintColor(const QColor &color)
{
    m_tint = color;
    m_cancel->setTitleColor(color);
}

bool SearchBar::becomeFirstResponder()
{
    return m_field->becomeFirstResponder();
}

bool SearchBar::resignFirstResponder()
{
    return m_field->resignFirstResponder();
}

bool SearchBar::isFirstResponder() const
{
    return m_field->isFirstResponder();
}

void SearchBar::paintEvent(QPaintEvent *event)
{
    if (m_pattern.isNull()) {
        View::paintEvent(event);
        return;
    }
    QPainter p(this);
    // A set pattern is tiled over the whole bar in place of the plain background color.
    p.fillRect(rect(), QBrush(m_pattern));
}

std::optional<bool> SearchBar::textFieldShouldBeginEditing(TextField *)
{
    if (SearchBarDelegate *d = m_delegate.get())
        return d->searchBarShouldBeginEditing(this).value_or(true);
    return true;
}

void SearchBar::textFieldDidBeginEditing(TextField *)
{
    if (SearchBarDelegate *d = m_delegate.get())
        d->searchBarTextDidBeginEditing(this);
}

std::optional<bool> SearchBar::textFieldShouldReturn(TextField *)
{
    if (SearchBarDelegate *d = m_delegate.get())
        d->searchBarSearchButtonClicked(this);
    // Answers false after reporting the press as a search, whatever the delegate does.
    return false;
}

void SearchBar::textFieldDidEndEditing(TextField *)
{
    if (SearchBarDelegate *d = m_delegate.get())
        d->searchBarTextDidEndEditing(this);
}

} // namespace tk

#include "moc_SearchBar.cpp"
