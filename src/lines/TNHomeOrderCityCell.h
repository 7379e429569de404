#pragma once
// The row with a line's start city and end city side by side and the swap button between them. Taps on either
// half ask the owning screen to open the province and city picker for that side; the swap reverses the line in
// place, turns the arrow half a turn (and back on the next swap) and tells the owner.
#include <QPointer>
#include <memory>

#include "lines/TNHomeOrderCityCellDelegate.h"
#include "model/TNLine.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/WeakRef.h"

#include <QVariantAnimation>

class TNHomeOrderCityCell : public tk::TableViewCell, public tk::TextFieldDelegate
{
    Q_OBJECT
public:
    static constexpr int kContainerHeight = 50;
    static constexpr int kIconSize = 28;
    static constexpr int kSwapSize = 36;
    static constexpr int kInset = 8;
    static constexpr int kRotationMs = 300;
    static constexpr float kPi = 3.1415927f;

    explicit TNHomeOrderCityCell(QWidget *parent = nullptr);

    tk::View *containerView();
    tk::ImageView *startImageView();
    tk::Label *startLabel();
    tk::TextField *startAddressTextField();
    tk::TextField *endAddressTextField();
    tk::Label *endLabel();
    tk::ImageView *endImageView();
    tk::Button *transformButton();
    tk::Button *startAddressSelectButton();
    tk::Button *endAddressSelectButton();

    bool transformButtonDidTouch() const { return m_transformButtonDidTouch; }
    // The arrow's rotation now, in radians (moves while the 0.3 s animation runs).
    float arrowAngle() const { return m_arrowAngle; }
    // The running rotation, or nullptr; tests end it at once.
    QVariantAnimation *rotationAnimation() const { return m_rotation; }

    TNHomeOrderCityCellDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(TNHomeOrderCityCellDelegate *delegate) { m_delegate = delegate; }

    // The line shown: the same object as the owner's; nullptr until one is set.
    std::shared_ptr<TNLine> line() const { return m_line; }
    void setLine(const std::shared_ptr<TNLine> &line);
    // The line's cities; null texts without a line or a chosen city.
    QString startAddress() const;
    QString endAddress() const;

    // Shows both cities (a null text shows the placeholder).
    void configView();
    // The swap button's action.
    void transformAddress(tk::Button *sender = nullptr);
    // Both select buttons' action.
    void didTouchUpSelectButton(tk::Button *sender);
    // Turns the arrow to `angle` radians over 0.3 s; taps keep working meanwhile.
    void rotateArrow(float angle);

    std::optional<bool> textFieldShouldBeginEditing(tk::TextField *field) override;
    std::optional<bool> textFieldShouldReturn(tk::TextField *field) override;

protected:
    void initView();
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutContainer();
    void applyArrowAngle(float angle);
    tk::TextField *makeField(const QString &name, const QString &placeholder, Qt::Alignment alignment);
    tk::Label *makeLabel(const QString &name, const QString &text);

    QPointer<tk::View> m_containerView;
    QPointer<tk::ImageView> m_startImageView;
    QPointer<tk::Label> m_startLabel;
    QPointer<tk::TextField> m_startAddressTextField;
    QPointer<tk::TextField> m_endAddressTextField;
    QPointer<tk::Label> m_endLabel;
    QPointer<tk::ImageView> m_endImageView;
    QPointer<tk::Button> m_transformButton;
    QPointer<tk::Button> m_startAddressSelectButton;
    QPointer<tk::Button> m_endAddressSelectButton;
    bool m_transformButtonDidTouch = false;
    float m_arrowAngle = 0;
    tk::Image m_arrowImage;
    QPointer<QVariantAnimation> m_rotation;
    tk::WeakRef<TNHomeOrderCityCellDelegate> m_delegate;
    std::shared_ptr<TNLine> m_line;
};
