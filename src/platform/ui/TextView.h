#pragma once
// A multi-line text view with a placeholder that shows while the text is empty.
#include <QPlainTextEdit>

class QLabel;

namespace tk {

class TextView : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit TextView(QWidget *parent = nullptr);

    QString text() const { return toPlainText(); }
    void setText(const QString &text) { setPlainText(text); }

    QString placeholder() const;
    void setPlaceholder(const QString &placeholder);
    void setPlaceholderColor(const QColor &color);
    void setTextColor(const QColor &color);
    // Whether the placeholder is on display (the text is empty).
    bool isPlaceholderShown() const;
    QLabel *placeholderLabel() const { return m_placeholder; }

signals:
    void textDidChange(const QString &text);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void refreshPlaceholder();
    QLabel *m_placeholder;
};

} // namespace tk
