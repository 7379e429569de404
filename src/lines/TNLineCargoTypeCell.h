#pragma once
// The cargo-type row of the line search: shows a cargo type's name, or "请选择货物类型"; never takes the
// keyboard, a tap selects the row and the screen opens the cargo-type picker.
#include <memory>

#include "ui/TNCargoTypeSelectViewControllerDelegate.h"
#include "model/TNCargoType.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextFieldDelegate.h"

class TNLineCargoTypeCell : public tk::TableViewCell,
                            public tk::TextFieldDelegate,
                            public TNCargoTypeSelectViewControllerDelegate
{
    Q_OBJECT
public:
    explicit TNLineCargoTypeCell(QWidget *parent = nullptr);

    std::shared_ptr<TNCargoType> cargoType() const { return m_cargoType; }
    // Shows its name; none shows the placeholder again.
    void setCargoType(const std::shared_ptr<TNCargoType> &cargoType);

    tk::View *containerView() const { return m_containerView; }
    tk::ImageView *iconImageView() const { return m_iconImageView; }
    tk::Label *typeLabel() const { return m_typeLabel; }
    tk::TextField *typeTextField() const { return m_typeTextField; }
    tk::ImageView *rightImageView() const { return m_rightImageView; }

    void didSelectCargoType(const std::shared_ptr<TNCargoType> &cargoType) override;
    std::optional<bool> textFieldShouldBeginEditing(tk::TextField *textField) override;
    std::optional<bool> textFieldShouldReturn(tk::TextField *textField) override;

private:
    void initView();

    std::shared_ptr<TNCargoType> m_cargoType;
    tk::View *m_containerView = nullptr;
    tk::ImageView *m_iconImageView = nullptr;
    tk::Label *m_typeLabel = nullptr;
    tk::TextField *m_typeTextField = nullptr;
    tk::ImageView *m_rightImageView = nullptr;
};
