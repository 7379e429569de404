#pragma once
// A search bar: a text field with a search key and an optional cancel button; the first-responder state is the
// field's (plain state).
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakRef.h"

#include <optional>
#include "platform/foundation/WeakTarget.h"

namespace tk {

class Button;
class SearchBar;
class TextField;

// Every operation is optional.
class SearchBarDelegate : public virtual fd::WeakTarget
{
public:
    virtual ~SearchBarDelegate() = default;
    virtual std::optional<bool> searchBarShouldBeginEditing(SearchBar *) { return std::nullopt; }
    virtual void searchBarTextDidBeginEditing(SearchBar *) {}
    virtual void searchBarTextDidEndEditing(SearchBar *) {}
    virtual void textDidChange(SearchBar *, const QString &) {}
    // The keyboard's search key.
    virtual void searchBarSearchButtonClicked(SearchBar *) {}
    virtual void searchBarCancelButtonClicked(SearchBar *) {}
};

class SearchBar : public View, private TextFieldDelegate
{
    Q_OBJECT
public:
    explicit SearchBar(QWidget *parent = nullptr);
    ~SearchBar() override;

    QString text() const;
    void setText(const QString &text);
    QString placeholder() const;
    void setPlaceholder(const QString &placeholder);

    bool showsCancelButton() const { return m_showsCancel; }
    void setShowsCancelButton(bool shows);

    SearchBarDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(SearchBarDelegate *delegate) { m_delegate = delegate; }

    // The bar's tint: a colour, or a picture laid as a pattern; buttons in the bar take tintColor.
    QColor barTintColor() const { return backgroundColor(); }
    void setBarTintColor(const QColor &color) { setBackgroundColor(color); }
    void setBarTintPattern(const QImage &pattern);
    QImage barTintPattern() const { return m_pattern; }
    QColor tintColor() const { return m_tint; }
    void setTintColor(const QColor &color);

    bool becomeFirstResponder();
    bool resignFirstResponder();
    bool isFirstResponder() const;

    TextField *textField() const { return m_field; }
    Button *cancelButton() const { return m_cancel; }

    QSize sizeHint() const override { return QSize(375, 44); }

signals:
    void textChanged(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<bool> textFieldShouldBeginEditing(TextField *field) override;
    void textFieldDidBeginEditing(TextField *field) override;
    std::optional<bool> textFieldShouldReturn(TextField *field) override;
    void textFieldDidEndEditing(TextField *field) override;

    TextField *m_field;
    Button *m_cancel;
    bool m_showsCancel = false;
    QImage m_pattern;
    QColor m_tint = QColor(0x00, 0x7A, 0xFF);
    WeakRef<SearchBarDelegate> m_delegate;
};

} // namespace tk
