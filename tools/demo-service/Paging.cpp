#include "Paging.h"

#include "DemoService.h"

#include <QRegularExpression>

#include <optional>

namespace demo {

namespace {

// The whole number of the parameter within 1..max; `fallback` when absent; nothing when malformed or below 1.
std::optional<qint64> bounded(const Call &call, const char *key, qint64 fallback, qint64 max)
{
    const QString text = call.params.value(QString::fromLatin1(key)).toString().trimmed();
    if (text.isEmpty())
        return fallback;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok) {
        // A number past what 64 bits hold is still a number: the bound holds it.
        static const QRegularExpression digits(QStringLiteral("^\\+?[0-9]+$"));
        return digits.match(text).hasMatch() ? std::optional<qint64>(max) : std::nullopt;
    }
    if (value < 1)
        return std::nullopt;
    return qMin(value, max);
}

} // namespace

Paging Paging::of(const Call &call, qint64 defaultRows, qint64 maxRows)
{
    Paging paging;
    const auto page = bounded(call, "page", 1, kMaxPage);
    const auto rows = bounded(call, "rows", defaultRows, maxRows);
    paging.page = page.value_or(1);
    paging.rows = rows.value_or(qBound<qint64>(1, defaultRows, maxRows));
    paging.valid = page.has_value() && rows.has_value();
    return paging;
}

QVariantMap Paging::answer(qint64 total, qint64 records, const QVariantList &found) const
{
    return QVariantMap{{QStringLiteral("total"), total},
                       {QStringLiteral("page"), page},
                       {QStringLiteral("records"), records},
                       {QStringLiteral("rows"), found}};
}

} // namespace demo
