// docs/screens.md shows code that is built: each of its code blocks names, in a comment line right above it, the
// files it is taken from ("<!-- from a.h b.cpp -->", paths from the source tree), and every line of the block stands
// in those files in the same order (white space aside). "..." marks what a block leaves out: a line of its own stands
// for any lines, and within a line for any text, so the parts around it stand, in order, on one line. Every fenced
// block is such an example, whatever its fence says, and an indented block (markdown's other code block) is refused:
// nothing would check it. A change of the code that the guide does not follow fails here, so the guide cannot drift
// from the code.
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>
#include <gtest/gtest.h>

namespace {

const QString kSourceDir = QStringLiteral(TARN_SOURCE_DIR);
const QString kGap = QStringLiteral("...");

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

// The guide's examples; what is wrong with its blocks as blocks goes to `problems`.
QList<Example> examplesOf(const QStringList &guide, QStringList &problems)
{
    // A fence opens with three or more backticks or tildes, indented by at most three spaces, and closes with a line
    // of at least as many of the same character.
    static const QRegularExpression fence(QStringLiteral("^ {0,3}(`{3,}|~{3,})"));
    static const QRegularExpression from(QStringLiteral("^<!-- from (.+) -->$"));
    static const QRegularExpression indented(QStringLiteral("^( {4}|\\t)"));
    QList<Example> examples;
    bool afterBlank = true;
    for (int i = 0; i < guide.size(); ++i) {
        const QRegularExpressionMatch open = fence.match(guide.at(i));
        if (!open.hasMatch()) {
            if (afterBlank && indented.match(guide.at(i)).hasMatch() && !guide.at(i).trimmed().isEmpty())
                problems << QStringLiteral("line %1: an indented block, which nothing checks (fence it): %2")
                                .arg(i + 1)
                                .arg(guide.at(i));
            afterBlank = guide.at(i).trimmed().isEmpty();
            continue;
        }
        const QString marker = open.captured(1);
        Example example;
        example.line = i + 1;
        if (i > 0) {
            const QRegularExpressionMatch match = from.match(guide.at(i - 1).trimmed());
            if (match.hasMatch())
                example.sources = match.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        }
        bool closed = false;
        for (++i; i < guide.size() && !closed; ++i) {
            const QString text = guide.at(i).trimmed();
            closed = text.size() >= marker.size() && text == QString(text.size(), marker.at(0));
            if (!closed)
                example.lines << guide.at(i);
        }
        --i;
        if (!closed)
            problems << QStringLiteral("line %1: a block never closed").arg(example.line);
        examples << example;
        afterBlank = false;
    }
    return examples;
}

// Whether `text` (folded) is the example's line split at its gaps: the parts in order, the first at the start and
// the last at the end unless a gap stands there.
bool standsIn(const QString &text, const QStringList &parts)
{
    if (parts.size() == 1)
        return text == parts.constFirst();
    qsizetype at = 0;
    for (qsizetype k = 0; k < parts.size(); ++k) {
        const QString part = parts.at(k).trimmed();
        if (part.isEmpty())
            continue;
        if (k == 0) {
            if (!text.startsWith(part))
                return false;
            at = part.size();
        } else if (k == parts.size() - 1) {
            return text.size() - part.size() >= at && text.endsWith(part);
        } else {
            const qsizetype found = text.indexOf(part, at);
            if (found < 0)
                return false;
            at = found + part.size();
        }
    }
    return true;
}

// What is wrong with the guide's examples against the files `read` gives; each problem says where.
QStringList problemsOf(const QStringList &guide, const std::function<QStringList(const QString &)> &read)
{
    QStringList problems;
    const QList<Example> examples = examplesOf(guide, problems);
    for (const Example &example : examples) {
        const QString where = QStringLiteral("the block at line %1").arg(example.line);
        if (example.sources.isEmpty()) {
            problems << where + QStringLiteral(" names no files it is taken from");
            continue;
        }
        QStringList source;
        bool readAll = true;
        for (const QString &path : example.sources) {
            const QStringList lines = read(path);
            if (lines.isEmpty()) {
                problems << where + QStringLiteral(": no file ") + path;
                readAll = false;
            }
            source << lines;
        }
        if (!readAll)
            continue;
        int at = 0;
        int checked = 0;
        for (const QString &line : example.lines) {
            const QStringList parts = folded(line).split(kGap);
            // Blank, or a gap of lines.
            if (std::all_of(parts.cbegin(), parts.cend(), [](const QString &part) { return part.trimmed().isEmpty(); }))
                continue;
            ++checked;
            int found = at;
            while (found < source.size() && !standsIn(folded(source.at(found)), parts))
                ++found;
            if (found == source.size()) {
                problems << where + QStringLiteral(": not in %1 (after line %2): %3")
                                        .arg(example.sources.join(QLatin1Char(' ')))
                                        .arg(at)
                                        .arg(line);
                continue;
            }
            at = found + 1;
        }
        if (checked == 0)
            problems << where + QStringLiteral(" shows nothing of its files");
    }
    return problems;
}

std::string joined(const QStringList &problems) { return problems.join(QLatin1Char('\n')).toStdString(); }

} // namespace

TEST(GuideExamples, EveryLineOfEveryExampleStandsInItsFilesInOrder)
{
    const QStringList guide = linesOf(QStringLiteral("docs/screens.md"));
    ASSERT_GT(guide.size(), 100) << "the guide is read from " << kSourceDir.toStdString();
    QStringList problems;
    ASSERT_GE(examplesOf(guide, problems).size(), 8);
    EXPECT_TRUE(problemsOf(guide, linesOf).isEmpty()) << joined(problemsOf(guide, linesOf));
}

// The check itself, on small guides against one file: what it lets pass and what it refuses.
TEST(GuideExamples, TheCheckRefusesWhatDoesNotStandInTheFiles)
{
    const QStringList file = QStringLiteral("int twice(int value)\n"
                                            "{\n"
                                            "    const int result = value * 2; // doubled\n"
                                            "    return result;\n"
                                            "}\n")
                                 .split(QLatin1Char('\n'));
    const auto read = [&file](const QString &path) { return path == QLatin1String("a.cpp") ? file : QStringList(); };
    struct GuideCase
    {
        const char *what;
        const char *guide;
        const char *refused; // part of the one problem expected; nullptr when the guide passes
    };
    const std::vector<GuideCase> cases = {
        {"lines as they stand", "<!-- from a.cpp -->\n```cpp\nint twice(int value)\n{\n  return  result;\n}\n```",
         nullptr},
        {"a wrong value", "<!-- from a.cpp -->\n```cpp\nint twice(int value)\n    return result + 1;\n```",
         "return result + 1;"},
        {"lines out of order", "<!-- from a.cpp -->\n```cpp\n    return result;\nint twice(int value)\n```",
         "int twice(int value)"},
        {"a gap of lines", "<!-- from a.cpp -->\n```cpp\nint twice(int value)\n    ...\n    return result;\n```",
         nullptr},
        {"gaps within a line", "<!-- from a.cpp -->\n```cpp\n    const int result = ... * 2; ...\n```", nullptr},
        {"a gap at the start of a line", "<!-- from a.cpp -->\n```cpp\n    ... value * 2; // doubled\n```", nullptr},
        {"a wrong value beside a gap", "<!-- from a.cpp -->\n```cpp\n    const int result = ... * 3; ...\n```",
         "* 3;"},
        {"a wrong end after a gap", "<!-- from a.cpp -->\n```cpp\n    const int result = ... // tripled\n```",
         "// tripled"},
        {"a wrong start before a gap", "<!-- from a.cpp -->\n```cpp\n    int result = ...\n```", "int result = ..."},
        {"the parts of a line out of order", "<!-- from a.cpp -->\n```cpp\n    ... * 2 ... value ...\n```",
         "* 2 ... value"},
        {"the parts of a line on two lines",
         "<!-- from a.cpp -->\n```cpp\nint twice(int value) ... return result;\n```", "return result;"},
        {"a block fenced without a language", "<!-- from a.cpp -->\n```\n    return result * 2;\n```",
         "return result * 2;"},
        {"a block fenced as c++", "<!-- from a.cpp -->\n```c++\n    return result * 2;\n```", "return result * 2;"},
        {"a block fenced with tildes", "<!-- from a.cpp -->\n~~~~\n    return result * 2;\n~~~~", "return result * 2;"},
        {"a block that names no files", "Text.\n\n```text\nint twice(int value)\n```", "names no files"},
        {"a file that is not there", "<!-- from b.cpp -->\n```cpp\nint twice(int value)\n```", "no file b.cpp"},
        {"a block of gaps only", "<!-- from a.cpp -->\n```cpp\n...\n```", "shows nothing"},
        {"a block never closed", "<!-- from a.cpp -->\n```cpp\nint twice(int value)\n", "never closed"},
        {"an indented block", "Text.\n\n    return result * 2;\n", "an indented block"},
        {"a list's next line", "- Text\n  more text.\n", nullptr},
    };
    for (const GuideCase &c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList problems = problemsOf(QString::fromUtf8(c.guide).split(QLatin1Char('\n')), read);
        if (!c.refused) {
            EXPECT_TRUE(problems.isEmpty()) << joined(problems);
            continue;
        }
        EXPECT_EQ(problems.size(), 1) << joined(problems);
        EXPECT_TRUE(problems.join(QLatin1Char('\n')).contains(QString::fromUtf8(c.refused))) << joined(problems);
    }
}
