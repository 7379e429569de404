#pragma once
// Reads a page of an order list ("order/my.do", also the valuation list's pages): a TNOrderListPageResult from
// the answer's "data" object alone (total, page, records, rows); null when "data" is missing or no object.
#include <memory>

#include "model/TNOrderListPageResult.h"
#include "net/RTAPIManagerCallbackDataReformer.h"

class TNOrderListReformer : public RTAPIManagerCallbackDataReformer
{
public:
    // A QVariant holding std::shared_ptr<TNOrderListPageResult> (null as described).
    QVariant reformData(RTAPIBaseManager *manager, const QVariant &data) override;
    static std::shared_ptr<TNOrderListPageResult> pageOf(const QVariant &answer);
};
