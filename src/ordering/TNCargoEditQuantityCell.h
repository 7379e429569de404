#pragma once
// The cargo edit form's quantity row: "重量/体积", the kind of goods ("重货" by weight in 吨, "泡货" by volume in
// 立方) and the quantity on the number pad. Switching the kind changes the unit and placeholder, not the number.
#include <QStringList>

#include "platform/ui/Label.h"
#include "platform/ui/LineView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

class TNCargoEditQuantityCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 44;

    explicit TNCargoEditQuantityCell(QWidget *parent = nullptr);

    static QStringList types() { return {QStringLiteral("重货"), QStringLiteral("泡货")}; }
    static QStringList codes() { return {QStringLiteral("0"), QStringLiteral("1")}; }

    tk::View *containerView() const { return m_containerView; }
    tk::Label *typeLabel() const { return m_typeLabel; }
    tk::SegmentedControl *typeSegmentedControl() const { return m_typeSegmentedControl; }
    tk::TextField *valueTextField() const { return m_valueTextField; }
    tk::Label *unitLabel() const { return m_unitLabel; }
    tk::LineView *bottomLine() const { return m_bottomLine; }

    // The selected kind: 0 "重货", 1 "泡货".
    qint64 transportCategoryCode();
    QString transportCategoryName();
    // Selects the kind of that code and applies it; an unknown code changes nothing.
    void setTransportCategoryCode(qint64 code);
    // The whole number at the start of the field's text, without its sign; 0 when it starts with no number.
    quint64 quantity();
    static quint64 quantityOf(const QString &text);

    // Unit and placeholder for the segment: 0 "吨"/"请输入吨位", else "立方"/"请输入立方数".
    void typeChanged(tk::SegmentedControl *control);

private:
    void initView();

    tk::View *m_containerView = nullptr;
    tk::Label *m_typeLabel = nullptr;
    tk::SegmentedControl *m_typeSegmentedControl = nullptr;
    tk::TextField *m_valueTextField = nullptr;
    tk::Label *m_unitLabel = nullptr;
    tk::LineView *m_bottomLine = nullptr;
};
