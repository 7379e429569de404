#pragma once
// One message of the inbox: the order's card (see TNOrderCardCell) with the order's outer status as its mark and
// the message's text, on as many lines as it needs, as its third line. A reused row shows nothing of the one before.
#include <memory>

#include "member/TNOrderCardCell.h"
#include "model/TNOrderMessage.h"

class TNOrderMessageListItemCell : public TNOrderCardCell
{
    Q_OBJECT
public:
    explicit TNOrderMessageListItemCell(QWidget *parent = nullptr);

    tk::Label *statusLabel() const { return markLabel(); }
    tk::Label *orderNoLabel() const { return footLabel(); }

    std::shared_ptr<TNOrderMessage> message() const { return m_message; }
    void setMessage(const std::shared_ptr<TNOrderMessage> &message);

private:
    std::shared_ptr<TNOrderMessage> m_message;
};
