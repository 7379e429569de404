#pragma once
// A contact of the order as a row of the first order step: its block, 8 points in from the sides, as high as its
// values need (at least 160 points). The block's buttons reach the step through this row; the select button hands
// over the row's own contact. The sender and receiver rows differ only in the block they make.
#include <functional>
#include <memory>

#include "model/TNContactInfo.h"
#include "ordering/TNCargoContactInfoBaseView.h"
#include "ordering/TNCargoContactInfoViewDelegate.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/WeakRef.h"

class TNCargoContactInfoCell : public tk::TableViewCell, public TNCargoContactInfoViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kInset = 8;

    std::shared_ptr<TNContactInfo> contactInfo() const { return m_contactInfo; }
    void setContactInfo(const std::shared_ptr<TNContactInfo> &contactInfo);

    TNCargoContactInfoViewDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(TNCargoContactInfoViewDelegate *delegate) { m_delegate = delegate; }

    // The block's height at the row's width: a value that wraps makes the row taller.
    int preferredHeight(int width) const override;

    void didTouchUpAddButton(tk::Button *button) override;
    void didTouchUpManagerButton(tk::Button *button, const std::shared_ptr<TNContactInfo> &contactInfo) override;

protected:
    // `makeView` makes the block in the content view it is given.
    TNCargoContactInfoCell(const std::function<TNCargoContactInfoBaseView *(QWidget *)> &makeView, QWidget *parent);
    TNCargoContactInfoBaseView *blockView() const { return m_contactInfoView; }

private:
    TNCargoContactInfoBaseView *m_contactInfoView;
    std::shared_ptr<TNContactInfo> m_contactInfo;
    tk::WeakRef<TNCargoContactInfoViewDelegate> m_delegate;
};
