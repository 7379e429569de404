#pragma once
// A table row: content view, default text label, selection style, accessory (none, disclosure, checkmark),
// background view, selected and highlighted state with hooks. Its height comes from its content view's layout
// (or a fixed height).
#include <QPointer>

#include "platform/ui/IndexPath.h"
#include "platform/ui/View.h"

namespace tk {

class Button;
class Label;
class TableView;

class TableViewCell : public View
{
    Q_OBJECT
public:
    enum class Style { Default, Value1, Value2, Subtitle };
    enum class SelectionStyle { None, Blue, Gray, Default };
    enum class AccessoryType { None, DisclosureIndicator, DetailDisclosureButton, Checkmark, DetailButton };

    // Without an identifier the cell's reuse identifier is its class name (a row class registered under its
    // own name needs to spell nothing out).
    explicit TableViewCell(QWidget *parent = nullptr);
    TableViewCell(Style style, const QString &reuseIdentifier, QWidget *parent = nullptr);
    ~TableViewCell() override;

    Style style() const { return m_style; }
    QString reuseIdentifier() const;
    void setReuseIdentifier(const QString &identifier) { m_reuseIdentifier = identifier; }

    // Subviews go here (lay them out with a Qt layout on it).
    View *contentView() const { return m_contentView; }
    // Made on first use, inside the content view.
    Label *textLabel();
    Label *detailTextLabel();
    bool hasTextLabel() const { return m_textLabel != nullptr; }

    SelectionStyle selectionStyle() const { return m_selectionStyle; }
    void setSelectionStyle(SelectionStyle style);
    AccessoryType accessoryType() const { return m_accessory; }
    void setAccessoryType(AccessoryType type);
    // Replaces the accessory drawing; the cell owns it.
    QWidget *accessoryView() const { return m_accessoryView; }
    void setAccessoryView(QWidget *view);

    // Behind the content; the cell owns it.
    QWidget *backgroundView() const { return m_backgroundView; }
    void setBackgroundView(QWidget *view);
    QWidget *selectedBackgroundView() const { return m_selectedBackgroundView; }
    void setSelectedBackgroundView(QWidget *view);

    bool isSelected() const { return m_selected; }
    bool isHighlighted() const { return m_highlighted; }
    // Hooks for subclasses; overrides call the base.
    virtual void setSelected(bool selected, bool animated);
    virtual void setHighlighted(bool highlighted, bool animated);

    TableView *tableView() const;
    IndexPath indexPath() const;

    // A cell taken from the reuse pool for another row, before its data source fills it: ends highlight and any
    // swipe. Overrides call the base and reset their own per-row state.
    virtual void prepareForReuse();

    // The row height at a width: a fixed height, else the content layout's height for the width, else 44.
    virtual int preferredHeight(int width) const;

    // Whether the delete button of a swipe shows.
    bool isShowingDeleteConfirmation() const;
    Button *deleteConfirmationButton() const { return m_deleteButton; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    friend class TableView;
    void layoutParts();
    void showDeleteConfirmation(const QString &title);
    void hideDeleteConfirmation();

    Style m_style = Style::Default;
    QString m_reuseIdentifier;
    View *m_contentView;
    Label *m_textLabel = nullptr;
    Label *m_detailLabel = nullptr;
    SelectionStyle m_selectionStyle = SelectionStyle::Default;
    AccessoryType m_accessory = AccessoryType::None;
    QPointer<QWidget> m_accessoryView;
    QPointer<QWidget> m_backgroundView;
    QPointer<QWidget> m_selectedBackgroundView;
    bool m_selected = false;
    bool m_highlighted = false;
    QPointer<TableView> m_table;
    bool m_drawSeparator = false;
    QPoint m_pressPos;
    bool m_pressed = false;
    bool m_swiped = false;
    Button *m_deleteButton = nullptr;
};

} // namespace tk
