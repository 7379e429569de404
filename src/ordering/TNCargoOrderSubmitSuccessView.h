#pragma once
// The confirmation that ends the order flow: icon, "您的运单提交成功!", the description, "查看运单" (tag 1),
// "返回首页" (tag 2) and the hotline button (tag 3), whose title holds the hotline of the moment it was built.
#include <QPointer>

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

    tk::ImageView *iconImageView();
    tk::Label *successLabel();
    tk::Label *descLabel();
    tk::Button *openOrderButton();
    tk::Button *backButton();
    tk::Button *telButton();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    tk::Label *makeLabel(const QString &name, const QString &text, int size, const QColor &color);
    void layoutParts();

    QPointer<tk::ImageView> m_iconImageView;
    QPointer<tk::Label> m_successLabel;
    QPointer<tk::Label> m_descLabel;
    QPointer<tk::Button> m_openOrderButton;
    QPointer<tk::Button> m_backButton;
    QPointer<tk::Button> m_telButton;
};
