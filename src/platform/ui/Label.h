#pragma once
// A text label: plain or HTML-rendered rich text, font, colour with alpha, alignment, number of lines, shrinking
// to fit the width down to a minimum scale, background colour with rounded corners.
#include <QLabel>

#include "platform/ui/ViewDecoration.h"

namespace tk {

class Label : public QLabel
{
    Q_OBJECT
public:
    explicit Label(QWidget *parent = nullptr);
    explicit Label(const QString &text, QWidget *parent = nullptr);

    // Plain text (shown as typed, never as markup).
    void setText(const QString &text);
    // HTML rendered as rich text; text() then answers the HTML, plainText() the visible text.
    void setHtml(const QString &html);
    bool isRichText() const { return m_rich; }
    QString plainText() const;

    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &color);

    Qt::Alignment textAlignment() const { return alignment(); }
    void setTextAlignment(Qt::Alignment alignment);

    // 1 (the default) is one line, truncated at the tail; 0 is as many lines as needed. A larger number wraps plain
    // text into at most that many lines (and no more than the label's height holds), the last one truncated at the
    // tail with "…" when text remains.
    int numberOfLines() const { return m_lines; }
    void setNumberOfLines(int lines);
    // The lines a wrapped plain text shows at the label's size, as drawn.
    QStringList shownLines() const;

    bool adjustsFontSizeToFitWidth() const { return m_adjusts; }
    void setAdjustsFontSizeToFitWidth(bool adjusts);
    qreal minimumScaleFactor() const { return m_minimumScale; }
    void setMinimumScaleFactor(qreal scale);
    // The font size a one-line label draws with at its current width (the declared size unless it shrinks).
    qreal effectiveFontSize() const;

    QColor backgroundColor() const { return m_decoration.backgroundColor; }
    void setBackgroundColor(const QColor &color);
    qreal cornerRadius() const { return m_decoration.cornerRadius; }
    void setCornerRadius(qreal radius);
    void setBorder(qreal width, const QColor &color);

    int tag() const;
    void setTag(int tag);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool drawsItself() const { return !m_rich && m_lines == 1; }
    bool drawsLines() const { return !m_rich && m_lines > 1; }
    ViewDecoration m_decoration;
    QColor m_textColor = Qt::black;
    int m_lines = 1;
    bool m_rich = false;
    bool m_adjusts = false;
    qreal m_minimumScale = 0;
};

} // namespace tk
