#pragma once
// The placeholder over an empty list: one grey centred line of text ("暂无记录").
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class TNEmptyView : public tk::View
{
    Q_OBJECT
public:
    TNEmptyView(const QRect &frame, const QString &title, QWidget *parent = nullptr);

    tk::Label *titleLabel() const { return m_titleLabel; }

private:
    tk::Label *m_titleLabel;
};
