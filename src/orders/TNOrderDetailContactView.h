#pragma once
// One half of the order detail's contact row: the contact's icon, name, phone (with the landline in parentheses),
// formatted address, and a call button whose tag tells the row which contact it calls.
#include <memory>

#include "model/TNContactInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class TNOrderDetailContactView : public tk::View
{
    Q_OBJECT
public:
    TNOrderDetailContactView(const QString &iconName, int callTag, QWidget *parent = nullptr);

    void setContactInfo(const std::shared_ptr<TNContactInfo> &contactInfo);
    std::shared_ptr<TNContactInfo> contactInfo() const { return m_contactInfo; }

    // "phone", then " (tel)" when there is a landline.
    static QString phoneText(const TNContactInfo &contact);

    tk::ImageView *iconImageView() const { return m_iconImageView; }
    tk::Label *nameLabel() const { return m_nameLabel; }
    tk::Label *phoneLabel() const { return m_phoneLabel; }
    tk::Label *addressLabel() const { return m_addressLabel; }
    tk::Button *callButton() const { return m_callButton; }

private:
    std::shared_ptr<TNContactInfo> m_contactInfo;
    tk::ImageView *m_iconImageView = nullptr;
    tk::Label *m_nameLabel = nullptr;
    tk::Label *m_phoneLabel = nullptr;
    tk::Label *m_addressLabel = nullptr;
    tk::Button *m_callButton = nullptr;
};
