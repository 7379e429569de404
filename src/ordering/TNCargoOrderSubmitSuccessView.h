#pragma once
// The confirmation that ends the order flow: icon, "您的运单提交成功!", the description, "查看运单" (tag 1),
// "返回首页" (tag 2) and the hotline button (tag 3), whose title holds the hotline of the moment it was built.
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class TNCargoOrderSubmitSuccessView : public tk::View
{
    Q_OBJECT
public:
    enum Tag { OpenOrder = 1, Back = 2, Tel = 3 };
    static constexpr int kButtonHeight = 44;

    explicit TNCargoOrderSubmitSuccessView(QWidget *parent = nullptr);

    tk::ImageView *iconImageView() const { return m_iconImageView; }
    tk::Label *successLabel() const { return m_successLabel; }
    tk::Label *descLabel() const { return m_descLabel; }
    tk::Button *openOrderButton() const { return m_openOrderButton; }
    tk::Button *backButton() const { return m_backButton; }
    tk::Button *telButton() const { return m_telButton; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    tk::Label *makeLabel(const QString &name, const QString &text, int size, const QColor &color);
    void layoutParts();

    tk::ImageView *m_iconImageView = nullptr;
    tk::Label *m_successLabel = nullptr;
    tk::Label *m_descLabel = nullptr;
    tk::Button *m_openOrderButton = nullptr;
    tk::Button *m_backButton = nullptr;
    tk::Button *m_telButton = nullptr;
};
