#pragma once
// The row under the step indicator that shows the route of the order's line.
#include <memory>

#include "model/TNLine.h"
#include "ordering/TNCargoDestinationView.h"
#include "platform/ui/TableViewCell.h"

class TNCargoDestinationCell : public tk::TableViewCell
{
    Q_OBJECT
public:
    explicit TNCargoDestinationCell(QWidget *parent = nullptr);

    TNCargoDestinationView *destinationView() const { return m_destinationView; }
    std::shared_ptr<TNLine> line() const { return m_line; }
    void setLine(const std::shared_ptr<TNLine> &line);

private:
    TNCargoDestinationView *m_destinationView = nullptr;
    std::shared_ptr<TNLine> m_line;
};
