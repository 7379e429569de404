#pragma once
// A multi-line text view with a placeholder that shows while the text is empty. It holds the keyboard as a text
// field does (first-responder state as plain state): a tap or a key begins editing, and the keyboard manager shows
// its done bar and keeps it visible.
#include <QPlainTextEdit>

#include "platform/ui/Responder.h"

class QLabel;

namespace tk {

class TextView : public QPlainTextEdit, public Responder
{
    Q_OBJECT
public:
    explicit TextView(QWidget *parent = nullptr);
    ~TextView() override;

    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    bool isFirstResponder() const override;
    bool isEditing() const { return isFirstResponder(); }

    QString text() const { return toPlainText(); }
    void setText(const QString &text) { setPlainText(text); }

    QString placeholder() const;
    void setPlaceholder(const QString &placeholder);
    void setPlaceholderColor(const QColor &color);
    void setTextColor(const QColor &color);
    // A plain line of `width` points and `color` round the view, so the person sees where to write.
    void setBorder(int width, const QColor &color);
    int borderWidth() const;
    QColor borderColor() const;
    // Whether the placeholder is on display (the text is empty).
    bool isPlaceholderShown() const;
    QLabel *placeholderLabel() const { return m_placeholder; }

signals:
    void textDidChange(const QString &text);
    void editingDidBegin();
    void editingDidEnd();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void refreshPlaceholder();
    QLabel *m_placeholder;
};

} // namespace tk
