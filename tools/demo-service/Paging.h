#pragma once
// The page a paged endpoint is asked for ("page" from 1, "rows" per page), read in one place for every paged
// endpoint and bounded where it is read, so the offset (page - 1) * rows can never overflow:
//   const Paging p = Paging::of(call, 20, 100);
//   if (!p.valid) return Answer::fail("QZ10001", "分页参数有误");   // an endpoint that refuses a malformed one
//   store.select("... LIMIT ? OFFSET ?", {..., p.rows, p.offset()});
//   return Answer::ok(p.answer(p.pagesOf(records), records, found));
#include <QVariantList>
#include <QVariantMap>
#include <QtGlobal>

namespace demo {

struct Call;

struct Paging {
    // A page past this one is empty for every member: asked for, it is answered as this one.
    static constexpr qint64 kMaxPage = 1'000'000;

    qint64 page = 1;
    qint64 rows = 20;
    // False when "page" or "rows" was given but is no whole number of at least 1 (page and rows then hold the
    // defaults for what was malformed).
    bool valid = true;

    qint64 offset() const { return (page - 1) * rows; }
    // Pages of `records` rows (at least 1).
    qint64 pagesOf(qint64 records) const { return qMax<qint64>(1, (records + rows - 1) / rows); }
    // What a paged endpoint answers as "data": {"total": pages, "page", "records", "rows": this page's rows}.
    QVariantMap answer(qint64 total, qint64 records, const QVariantList &found) const;

    // "page" within 1..kMaxPage, "rows" within 1..maxRows; `defaultRows` when "rows" is absent.
    static Paging of(const Call &call, qint64 defaultRows, qint64 maxRows);
};

} // namespace demo
