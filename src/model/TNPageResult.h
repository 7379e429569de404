#pragma once
// Base of every page answer (the "data" object of a paged list).
#include "model/TNBaseBean.h"

#define TN_PAGE_RESULT_PROPERTIES(P)                      \
    /* kind     property  setter       JSON key */       \
    P(Int64,    total,    setTotal,    "total")          \
    P(Int64,    page,     setPage,     "page")           \
    P(Int64,    records,  setRecords,  "records")

class TNPageResult : public TNBaseBean {
    TN_MODEL(TNPageResult, TNBaseBean, TN_PAGE_RESULT_PROPERTIES)
public:
    // total is the number of pages: the page whose number equals it is the last
    bool isLastPage() const { return page() == total(); }

    // Paging of every list: a page after the first gets the rows held before it in front of its own, and
    // becomes the list's result; the first page stands alone. Answers the result to keep.
    template <class PageResult>
    static std::shared_ptr<PageResult> merge(const std::shared_ptr<PageResult> &held,
                                             const std::shared_ptr<PageResult> &next)
    {
        if (!next)
            return held;
        if (next->page() > 1 && held) {
            auto rows = held->rows();
            rows.append(next->rows());
            next->setRows(rows);
        }
        return next;
    }
};
