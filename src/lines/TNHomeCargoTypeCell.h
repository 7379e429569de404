#pragma once
// The home's cargo-type row: "货物类型" over the chosen type's name (placeholder "请选择货物类型"). The field never
// takes the keyboard; the row's selection opens the cargo-type picker on the home screen.
#include <memory>

#include "model/TNCargoType.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextFieldDelegate.h"

class TNHomeCargoTypeCell : public tk::TableViewCell, public tk::TextFieldDelegate
{
    Q_OBJECT
public:
    static constexpr int kContainerHeight = 50;
    static constexpr int kIconSize = 28;
    static constexpr int kInset = 8;

    explicit TNHomeCargoTypeCell(QWidget *parent = nullptr);

    tk::View *containerView() const { return m_containerView; }
    tk::ImageView *iconImageView() const { return m_iconImageView; }
    tk::Label *typeLabel() const { return m_typeLabel; }
    tk::TextField *typeTextField() const { return m_typeTextField; }

    // Absent until one is chosen.
    std::shared_ptr<TNCargoType> cargoType() const { return m_cargoType; }
    // Keeps the type and shows its name.
    void setCargoType(const std::shared_ptr<TNCargoType> &cargoType);

    std::optional<bool> textFieldShouldBeginEditing(tk::TextField *field) override;
    std::optional<bool> textFieldShouldReturn(tk::TextField *field) override;

protected:
    void initView();
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutContainer();

    tk::View *m_containerView = nullptr;
    tk::ImageView *m_iconImageView = nullptr;
    tk::Label *m_typeLabel = nullptr;
    tk::TextField *m_typeTextField = nullptr;
    std::shared_ptr<TNCargoType> m_cargoType;
};
