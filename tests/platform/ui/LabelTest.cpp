// Labels as screens use them: plain text never read as markup, HTML rendered, colours with alpha, lines, and
// one-line text shrinking to fit down to its minimum scale.
#include <gtest/gtest.h>

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

#include "support/TestSupport.h"

TEST(Label, PlainTextStaysPlainAndHtmlIsRendered)
{
    tk::Label label;
    label.setText(QStringLiteral("<b>运费</b>"));
    EXPECT_FALSE(label.isRichText());
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
    EXPECT_EQ(label.plainText(), QStringLiteral("<b>运费</b>"));

    label.setHtml(QStringLiteral("运费 <font color='#FF7F00'>¥120</font>"));
    EXPECT_TRUE(label.isRichText());
    EXPECT_EQ(label.plainText(), QStringLiteral("运费 ¥120"));
    // Rich text wraps as a multi-line label does and still measures.
    EXPECT_GT(label.sizeHint().width(), 0);
}

TEST(Label, DeclaredLooksAreReadable)
{
    tk::Label label(QStringLiteral("提示"));
    QColor translucent(0, 0, 0);
    translucent.setAlphaF(0.5f);
    label.setTextColor(translucent);
    label.setFont(tk::Font::system(13));
    label.setTextAlignment(Qt::AlignRight);
    label.setNumberOfLines(0);
    label.setBackgroundColor(QColor(0xFF7F00));
    label.setCornerRadius(4);
    EXPECT_NEAR(label.textColor().alphaF(), 0.5, 0.01);
    EXPECT_EQ(tk::Font::sizeOf(label.font()), 13);
    // Alignment set without a vertical part is centred vertically, as the phone draws it.
    EXPECT_EQ(label.textAlignment(), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(label.numberOfLines(), 0);
    EXPECT_TRUE(label.wordWrap());
    EXPECT_EQ(label.backgroundColor(), QColor(0xFF7F00));
    EXPECT_EQ(label.cornerRadius(), 4);
}

TEST(Label, OneLineTextShrinksToFitButNotBelowTheMinimumScale)
{
    tk::Label label(QStringLiteral("北京市朝阳区建国路八十八号现代城"));
    label.setFont(tk::Font::system(20));
    label.resize(600, 30);
    label.setAdjustsFontSizeToFitWidth(true);
    label.setMinimumScaleFactor(0.5);
    EXPECT_EQ(label.effectiveFontSize(), 20);

    label.resize(label.sizeHint().width() * 3 / 4, 30);
    const qreal shrunk = label.effectiveFontSize();
    EXPECT_LT(shrunk, 20);
    EXPECT_GE(shrunk, 10);
    // Very narrow: held at half the declared size.
    label.resize(20, 30);
    EXPECT_EQ(label.effectiveFontSize(), 10);
    // Without shrinking the declared size is used however narrow.
    label.setAdjustsFontSizeToFitWidth(false);
    EXPECT_EQ(label.effectiveFontSize(), 20);
}

TEST(Label, WrappedTextShowsItsLinesAndCutsTheLastWithAnEllipsis)
{
    tk::Label label;
    label.setFont(tk::Font::system(14));
    label.setNumberOfLines(2);
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const int line = QFontMetrics(label.font()).lineSpacing();
    label.resize(120, 3 * line);
    struct Case { QString text; int lines; bool cut; };
    const QList<Case> cases{
        {"人民路 1 号", 1, false},
        {QString(12, QChar(0x8def)), 2, false},   // two lines, all of it
        {QString(60, QChar(0x8def)), 2, true},    // more than two lines: the second ends in "…"
    };
    for (const Case &c : cases) {
        label.setText(c.text);
        const QStringList shown = label.shownLines();
        ASSERT_EQ(shown.size(), c.lines) << c.text.toStdString();
        EXPECT_EQ(shown.last().endsWith(QChar(0x2026)), c.cut) << c.text.toStdString();
        QString joined = shown.join(QString());
        joined.remove(QChar(0x2026));
        EXPECT_TRUE(c.text.startsWith(joined)) << "the text's own start, in order";
        for (const QString &l : shown)
            EXPECT_LE(QFontMetrics(label.font()).horizontalAdvance(l), 120) << l.toStdString();
    }
    // No more lines than the height holds.
    label.resize(120, line);
    EXPECT_EQ(label.shownLines().size(), 1);
    EXPECT_TRUE(label.shownLines().first().endsWith(QChar(0x2026)));
}
