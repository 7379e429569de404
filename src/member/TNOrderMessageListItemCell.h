#pragma once
// One message of the inbox: the order's start and end cities, its cargo, the message's text on as many lines as
// it needs, and the order's outer status. A reused row shows nothing of the one before.
#include <memory>

#include "model/TNOrderMessage.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h" // complete type for the cell's table pointer
#include "platform/ui/TableViewCell.h"

class TNOrderMessageListItemCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kMargin = 8;
    static constexpr int kIconSize = 49;
    static constexpr int kCityMinWidth = 50;

    explicit TNOrderMessageListItemCell(Style style = Style::Default,
                                        const QString &reuseIdentifier = QStringLiteral("TNOrderMessageListItemCell"),
                                        QWidget *parent = nullptr);

    tk::ImageView *iconImageView() const { return m_iconImageView; }
    tk::Label *startCityLabel() const { return m_startCityLabel; }
    tk::ImageView *toImageView() const { return m_toImageView; }
    tk::Label *endCityLabel() const { return m_endCityLabel; }
    tk::Label *statusLabel() const { return m_statusLabel; }
    tk::Label *cargoLabel() const { return m_cargoLabel; }
    tk::Label *orderNoLabel() const { return m_orderNoLabel; }

    std::shared_ptr<TNOrderMessage> message() const { return m_message; }
    void setMessage(const std::shared_ptr<TNOrderMessage> &message);

private:
    tk::ImageView *m_iconImageView = nullptr;
    tk::Label *m_startCityLabel = nullptr;
    tk::ImageView *m_toImageView = nullptr;
    tk::Label *m_endCityLabel = nullptr;
    tk::Label *m_statusLabel = nullptr;
    tk::Label *m_cargoLabel = nullptr;
    tk::Label *m_orderNoLabel = nullptr;
    std::shared_ptr<TNOrderMessage> m_message;
};
