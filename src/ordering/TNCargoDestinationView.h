#pragma once
// The route of the order's line: start at the left, an arrow in the middle, end at the right. A municipality
// (province and city the same text) shows the city alone; otherwise "province  city" with two blanks.
#include <memory>

#include "model/TNLine.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class TNCargoDestinationView : public tk::View
{
    Q_OBJECT
public:
    static constexpr int kIconSize = 30;
    static constexpr int kHeight = 44;

    explicit TNCargoDestinationView(QWidget *parent = nullptr);

    tk::Label *startAddressLabel() const { return m_startAddressLabel; }
    tk::Label *endAddressLabel() const { return m_endAddressLabel; }
    tk::ImageView *toImageView() const { return m_toImageView; }

    std::shared_ptr<TNLine> line() const { return m_line; }
    // Keeps the line and writes both labels.
    void setLine(const std::shared_ptr<TNLine> &line);

    // The text of one end: the city alone when it equals the province, else "province  city".
    static QString placeText(const QString &province, const QString &city);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    tk::Label *makeLabel(const QString &name, Qt::Alignment alignment);
    void layoutParts();

    tk::Label *m_startAddressLabel = nullptr;
    tk::Label *m_endAddressLabel = nullptr;
    tk::ImageView *m_toImageView = nullptr;
    std::shared_ptr<TNLine> m_line;
};
