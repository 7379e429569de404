#pragma once
// A one-line text field: placeholder with its colour, secure entry, keyboard kind (kept as a property), left and
// right views with their modes, text insets, border style, font shrinking to a minimum size, a delegate asked on
// begin editing and on Return and told when editing ends, and first-responder state kept as plain state.
#include <QLineEdit>
#include <QPointer>

#include "platform/ui/Responder.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/ViewDecoration.h"
#include "platform/ui/WeakRef.h"

namespace tk {

class TextField : public QLineEdit, public Responder
{
    Q_OBJECT
public:
    enum class KeyboardType { Default, ASCIICapable, NumbersAndPunctuation, URL, NumberPad, PhonePad, NamePhonePad,
                              EmailAddress, DecimalPad };
    enum class ViewMode { Never, WhileEditing, UnlessEditing, Always };
    enum class BorderStyle { None, Line, Bezel, RoundedRect };
    enum class ReturnKeyType { Default, Go, Next, Done, Search, Send };

    explicit TextField(QWidget *parent = nullptr);
    ~TextField() override;

    QString placeholder() const { return placeholderText(); }
    void setPlaceholder(const QString &placeholder) { setPlaceholderText(placeholder); }
    QColor placeholderColor() const { return m_placeholderColor; }
    void setPlaceholderColor(const QColor &color);
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &color);

    bool isSecureTextEntry() const { return echoMode() == QLineEdit::Password; }
    void setSecureTextEntry(bool secure) { setEchoMode(secure ? QLineEdit::Password : QLineEdit::Normal); }

    // The pads type only their keys: number pad digits, decimal pad digits and one '.', phone pad digits and
    // + * #. Typed keys, keyboard commits and pasted text are filtered to them (full-width digits count as
    // digits); setText() is not. The number pad reads whole numbers: a typed or pasted point or comma is refused
    // with a message, and the digits typed right after it are dropped with it, so none joins the whole part.
    KeyboardType keyboardType() const { return m_keyboardType; }
    void setKeyboardType(KeyboardType type);
    // What the number pad says when a point or comma is refused.
    static QString wholeNumberMessage();
    // Whether typing `typed` over the current selection is possible on the field's keyboard.
    bool keyboardAccepts(const QString &typed) const;
    // The pads have no return key: Enter typed on a real keyboard then acts as the bar's done button.
    bool hasReturnKey() const;
    // A field that only carries an input view (a date picker) shows no caret while it edits.
    bool isCaretHidden() const { return m_caretHidden; }
    void setCaretHidden(bool hidden);
    ReturnKeyType returnKeyType() const { return m_returnKeyType; }
    void setReturnKeyType(ReturnKeyType type) { m_returnKeyType = type; }

    // The field takes ownership of its side views.
    QWidget *leftView() const { return m_leftView; }
    void setLeftView(QWidget *view);
    ViewMode leftViewMode() const { return m_leftMode; }
    void setLeftViewMode(ViewMode mode);
    QWidget *rightView() const { return m_rightView; }
    void setRightView(QWidget *view);
    ViewMode rightViewMode() const { return m_rightMode; }
    void setRightViewMode(ViewMode mode);
    // Whether a side view shows now (its mode and the editing state).
    bool isLeftViewShown() const;
    bool isRightViewShown() const;

    // Space between the field's edges (or its side views) and the text.
    QMargins textInsets() const { return m_textInsets; }
    void setTextInsets(const QMargins &insets);

    BorderStyle borderStyle() const { return m_borderStyle; }
    void setBorderStyle(BorderStyle style);
    QColor backgroundColor() const { return m_decoration.backgroundColor; }
    void setBackgroundColor(const QColor &color);
    void setCornerRadius(qreal radius);
    void setBorder(qreal width, const QColor &color);

    // Shrinking the font while the text is wider than the field, not below minimumFontSize.
    bool adjustsFontSizeToFitWidth() const { return m_adjusts; }
    void setAdjustsFontSizeToFitWidth(bool adjusts);
    qreal minimumFontSize() const { return m_minimumFontSize; }
    void setMinimumFontSize(qreal size);
    // The font set by the screen (font() is the one drawn, smaller while shrinking).
    QFont declaredFont() const { return m_declaredFont; }
    qreal effectiveFontSize() const;

    int tag() const;
    void setTag(int tag);

    TextFieldDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(TextFieldDelegate *delegate) { m_delegate = delegate; }

    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    bool isFirstResponder() const override;
    bool isEditing() const { return isFirstResponder(); }

signals:
    void editingDidBegin();
    void editingDidEnd();
    // The user changed the text (not setText).
    void editingChanged(const QString &text);
    void returnKeyPressed();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    bool isPad() const { return !hasReturnKey(); }
    // Types `typed` on the field's pad at the caret, keeping only what the pad has keys for.
    void typeOnPad(const QString &typed);
    bool filtersPaste() const;
    void relayout();
    void applyFontSize();

    WeakRef<TextFieldDelegate> m_delegate;
    QColor m_placeholderColor = QColor(0xC7C7CD);
    QColor m_textColor = Qt::black;
    KeyboardType m_keyboardType = KeyboardType::Default;
    ReturnKeyType m_returnKeyType = ReturnKeyType::Default;
    QPointer<QWidget> m_leftView;
    QPointer<QWidget> m_rightView;
    ViewMode m_leftMode = ViewMode::Never;
    ViewMode m_rightMode = ViewMode::Never;
    QMargins m_textInsets;
    BorderStyle m_borderStyle = BorderStyle::None;
    ViewDecoration m_decoration;
    bool m_adjusts = false;
    qreal m_minimumFontSize = 0;
    QFont m_declaredFont;
    bool m_applyingFont = false;
    bool m_caretHidden = false;
    bool m_droppingFraction = false; // a refused point was typed; digits right after it belong to it
};

} // namespace tk
