#pragma once
// The placeholder of an empty block in the order flow: a bold blue title at the top left, a large add button
// just above the middle and a grey hint under it ("请点击新建" until the owner says otherwise).
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class TNItemEmptyView : public tk::View
{
    Q_OBJECT
public:
    static constexpr int kButtonSize = 44;

    explicit TNItemEmptyView(QWidget *parent = nullptr);

    tk::Label *titleLabel() const { return m_titleLabel; }
    tk::Button *addButton() const { return m_addButton; }
    tk::Label *addLabel() const { return m_addLabel; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutParts();

    tk::Label *m_titleLabel = nullptr;
    tk::Button *m_addButton = nullptr;
    tk::Label *m_addLabel = nullptr;
};
