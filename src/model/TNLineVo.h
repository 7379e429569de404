#pragma once
// A line with its price offers and its carrier line (home "lineVos", line search result).
#include "model/TNBaseBean.h"
#include "model/TNLine.h"
#include "model/TNLineOffer.h"
#include "model/TNLogisticsCompanyLine.h"

#define TN_LINE_VO_PROPERTIES(P)                                                                         \
    /* kind                             property              setter                    JSON key */     \
    P(Model<TNLine>,                    line,                 setLine,                  "line")         \
    P(ModelList<TNLineOffer>,           offers,               setOffers,                "offers")       \
    P(Model<TNLogisticsCompanyLine>,    logisticsCompanyLine, setLogisticsCompanyLine,  "logisticsCompanyLine")

class TNLineVo : public TNBaseBean {
    TN_MODEL(TNLineVo, TNBaseBean, TN_LINE_VO_PROPERTIES)
public:
    // the first offer of that category, in list order; nullptr when none (or no offers at all)
    std::shared_ptr<TNLineOffer> offerOfTransportCategoryCode(qint64 code) const;
    // "<category name>: <price %.2f in single precision>/<unit>", or "" without such an offer
    QString priceDescOfTransportCategoryCode(qint64 code) const;
};
