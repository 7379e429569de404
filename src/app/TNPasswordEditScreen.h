#pragma once
// The member centre's password screen ("TNPasswordEditViewController", made by class name) for the login's
// "找回密码".
#include <QString>

namespace tk {
class ViewController;
}

class TNPasswordEditScreen
{
public:
    static constexpr const char *kClassName = "TNPasswordEditViewController";

    // A new password screen titled `title`; nullptr (with a console line) while none is built in.
    static tk::ViewController *make(const QString &title);
};
