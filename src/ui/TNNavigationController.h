#pragma once
// A navigation stack with a fully transparent, translucent bar over a clear background.
#include <QPointer>

#include "platform/ui/NavigationController.h"

class TNNavigationController : public tk::NavigationController
{
    Q_OBJECT
public:
    explicit TNNavigationController(tk::ViewController *root = nullptr, QObject *parent = nullptr);

    // Kept for a custom bar view; nothing gives it one.
    QWidget *navView() const { return m_navView; }
    void setNavView(QWidget *view) { m_navView = view; }
    // Nothing calls it.
    void initView() {}

protected:
    void viewDidLoad() override;

private:
    QPointer<QWidget> m_navView;
};
