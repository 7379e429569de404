#pragma once
// The order's receiver as a row of the first order step: the receiver block, 8 points in from the sides, as high
// as its values need (at least 160 points). Its buttons reach the step through this row; the select button hands
// over the row's own contact.
#include <memory>

#include "model/TNContactInfo.h"
#include "ordering/TNCargoContactInfoViewDelegate.h"
#include "ordering/TNCargoReceiverContactInfoView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/WeakRef.h"

class TNCargoReceiverContactInfoCell : public tk::TableViewCell, public TNCargoContactInfoViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kInset = 8;

    explicit TNCargoReceiverContactInfoCell(QWidget *parent = nullptr);

    TNCargoReceiverContactInfoView *contactInfoView() const { return m_contactInfoView; }
    std::shared_ptr<TNContactInfo> contactInfo() const { return m_contactInfo; }
    void setContactInfo(const std::shared_ptr<TNContactInfo> &contactInfo);

    TNCargoContactInfoViewDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(TNCargoContactInfoViewDelegate *delegate) { m_delegate = delegate; }

    // The block's height at the row's width: a value that wraps makes the row taller.
    int preferredHeight(int width) const override;

    void didTouchUpAddButton(tk::Button *button) override;
    void didTouchUpManagerButton(tk::Button *button, const std::shared_ptr<TNContactInfo> &contactInfo) override;

private:
    void initView();

    TNCargoReceiverContactInfoView *m_contactInfoView = nullptr;
    std::shared_ptr<TNContactInfo> m_contactInfo;
    tk::WeakRef<TNCargoContactInfoViewDelegate> m_delegate;
};
