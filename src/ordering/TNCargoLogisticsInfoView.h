#pragma once
// The delivery modes of an order: "配送方式", how the goods are handed over at the start ("上门收货" /
// "送货到网点") and at the end ("送货上门" / "网点自取"). It writes the choices into the TNLogisticsInfo it was
// given (the order's own), leaving that object's other fields as they are.
#include <memory>

#include "model/TNLogisticsInfo.h"
#include "platform/ui/Label.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/View.h"

class TNCargoLogisticsInfoView : public tk::View
{
    Q_OBJECT
public:
    static constexpr int kHeight = 120;

    explicit TNCargoLogisticsInfoView(QWidget *parent = nullptr);

    tk::Label *titleLabel() const { return m_titleLabel; }
    tk::Label *sendTypeLabel() const { return m_sendTypeLabel; }
    tk::Label *receiveTypeLabel() const { return m_receiveTypeLabel; }
    tk::SegmentedControl *sendTypeSegmentedControl() const { return m_sendTypeSegmentedControl; }
    tk::SegmentedControl *receiveTypeSegmentedControl() const { return m_receiveTypeSegmentedControl; }

    // Keeps the object and selects its modes; a missing code, or one outside the segments, selects segment 0.
    void setLogisticsInfo(const std::shared_ptr<TNLogisticsInfo> &logisticsInfo);
    // The kept object (a new empty one when none was given) with the current choices written into it.
    std::shared_ptr<TNLogisticsInfo> logisticsInfo();

    // The segment a mode code selects: its integer value when it names a segment, else 0.
    static int segmentOfCode(const QString &code, int segments);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    tk::Label *makeLabel(const QString &name, const QString &text);
    tk::SegmentedControl *makeControl(const QString &name, const QStringList &items);
    void layoutParts();

    tk::Label *m_titleLabel = nullptr;
    tk::Label *m_sendTypeLabel = nullptr;
    tk::Label *m_receiveTypeLabel = nullptr;
    tk::SegmentedControl *m_sendTypeSegmentedControl = nullptr;
    tk::SegmentedControl *m_receiveTypeSegmentedControl = nullptr;
    std::shared_ptr<TNLogisticsInfo> m_logisticsInfo;
};
