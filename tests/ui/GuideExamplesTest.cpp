// docs/screens.md shows code that is built: each of its C++ examples names, in a comment line right above it, the
// files it is taken from ("<!-- from a.h b.cpp -->", paths from the source tree), and every line of the example
// stands in those files in the same order (white space aside; a line with "..." marks what the example leaves out).
// A change of the code that the guide does not follow fails here, so the guide cannot drift from the code.
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

const QString kSourceDir = QStringLiteral(TARN_SOURCE_DIR);

QString folded(const QString &line) { return line.simplified(); }

QStringList linesOf(const QString &path)
{
    QFile file(kSourceDir + QLatin1Char('/') + path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A source file of the tree is small; the bound only keeps a wrong path from reading without end.
    return QString::fromUtf8(file.read(4 << 20)).split(QLatin1Char('\n'));
}

struct Example
{
    int line = 0; // of its opening fence in the guide, from 1
    QStringList sources;
    QStringList lines;
};

QList<Example> examplesOf(const QStringList &guide)
{
    static const QRegularExpression from(QStringLiteral("^<!-- from (.+) -->$"));
    QList<Example> examples;
    for (int i = 0; i < guide.size(); ++i) {
        if (guide.at(i).trimmed() != QLatin1String("```cpp"))
            continue;
        Example example;
        example.line = i + 1;
        if (i > 0) {
            const QRegularExpressionMatch match = from.match(guide.at(i - 1).trimmed());
            if (match.hasMatch())
                example.sources = match.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        }
        for (++i; i < guide.size() && guide.at(i).trimmed() != QLatin1String("```"); ++i)
            example.lines << guide.at(i);
        examples << example;
    }
    return examples;
}

} // namespace

TEST(GuideExamples, EveryLineOfEveryExampleStandsInItsFilesInOrder)
{
    const QStringList guide = linesOf(QStringLiteral("docs/screens.md"));
    ASSERT_GT(guide.size(), 100) << "the guide is read from " << kSourceDir.toStdString();
    const QList<Example> examples = examplesOf(guide);
    ASSERT_GE(examples.size(), 8);
    for (const Example &example : examples) {
        SCOPED_TRACE("the example at docs/screens.md:" + std::to_string(example.line));
        ASSERT_FALSE(example.sources.isEmpty()) << "names no files it is taken from";
        QStringList source;
        for (const QString &path : example.sources) {
            const QStringList lines = linesOf(path);
            EXPECT_FALSE(lines.isEmpty()) << "no file " << path.toStdString();
            source << lines;
        }
        int at = 0;
        int matched = 0;
        for (const QString &line : example.lines) {
            const QString wanted = folded(line);
            if (wanted.isEmpty() || wanted.contains(QLatin1String("...")))
                continue;
            int found = at;
            while (found < source.size() && folded(source.at(found)) != wanted)
                ++found;
            if (found == source.size()) {
                ADD_FAILURE() << "not in " << example.sources.join(' ').toStdString() << " (after line " << at
                              << "): " << line.toStdString();
                continue;
            }
            at = found + 1;
            ++matched;
        }
        EXPECT_GT(matched, 0);
    }
}
