#pragma once
// "个人资料": the logged-in member's avatar (changed from the album or the camera), name and masked phone. Made
// anew on each visit, so it shows the current member as it is then.
#include <QStringList>

#include "member/TNMemberPageViewController.h"

class TNProfileViewController : public TNMemberPageViewController
{
    Q_OBJECT
public:
    explicit TNProfileViewController(QObject *parent = nullptr);

protected:
    QStringList makeCellIdArray() const override;
};
