#pragma once
// Options of a completed task; carried as a model, used by no screen.
#include "model/TNBaseBean.h"

#define TN_TASK_COMPLETE_OPTION_PROPERTIES(P)               \
    /* kind       property  setter       JSON key */       \
    P(Text,       bizKey,   setBizKey,   "bizKey")         \
    P(Text,       opinion,  setOpinion,  "opinion")        \
    P(PlainMap,   content,  setContent,  "content")

class TNTaskCompleteOption : public TNBaseBean {
    TN_MODEL(TNTaskCompleteOption, TNBaseBean, TN_TASK_COMPLETE_OPTION_PROPERTIES)
};
