#pragma once
// A contact block of the order flow: a section title, a round select button at the top right and four label
// pairs (name, phone, company, address), each as high as its value; while there is no contact a placeholder with a
// large add button covers it. The sender and receiver views set the texts and tags in configView().
#include <memory>

#include "model/TNContactInfo.h"
#include "ordering/TNCargoContactInfoViewDelegate.h"
#include "ordering/TNItemEmptyView.h"
#include "ordering/TNTitleDetailView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakRef.h"

class TNCargoContactInfoBaseView : public tk::View
{
    Q_OBJECT
public:
    static constexpr int kButtonSize = 30;
    // The block's height while every value takes one line.
    static constexpr int kMinimumHeight = 160;

    explicit TNCargoContactInfoBaseView(QWidget *parent = nullptr);

    std::shared_ptr<TNContactInfo> contactInfo() const { return m_contactInfo; }
    // A contact fills the pairs and hides the placeholder; nullptr shows the placeholder over the old texts.
    void setContactInfo(const std::shared_ptr<TNContactInfo> &contactInfo);

    tk::Label *titleLabel() const { return m_titleLabel; }
    tk::Button *selectButton() const { return m_selectButton; }
    TNTitleDetailView *nameView() const { return m_nameView; }
    TNTitleDetailView *phoneView() const { return m_phoneView; }
    TNTitleDetailView *companyView() const { return m_companyView; }
    TNTitleDetailView *addressView() const { return m_addressView; }
    TNItemEmptyView *emptyView() const { return m_emptyView; }

    // The height the block needs at a width: its pairs one under the other, each as high as its value there.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

    TNCargoContactInfoViewDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(TNCargoContactInfoViewDelegate *delegate) { m_delegate = delegate; }

    void didTouchUpSelectButton(tk::Button *button);
    void didTouchUpAddButton(tk::Button *button);

protected:
    // Texts and tags of the role; called by the subclass's constructor.
    virtual void configView() {}
    void resizeEvent(QResizeEvent *event) override;

private:
    TNTitleDetailView *makePair(const QString &name);
    void layoutParts();
    int pairsTop() const;

    std::shared_ptr<TNContactInfo> m_contactInfo;
    tk::Label *m_titleLabel = nullptr;
    tk::Button *m_selectButton = nullptr;
    TNTitleDetailView *m_nameView = nullptr;
    TNTitleDetailView *m_phoneView = nullptr;
    TNTitleDetailView *m_companyView = nullptr;
    TNTitleDetailView *m_addressView = nullptr;
    TNItemEmptyView *m_emptyView = nullptr;
    tk::WeakRef<TNCargoContactInfoViewDelegate> m_delegate;
};
