#pragma once
// What the contacts book ("TNContactListViewController", made by class name) offers the screens of other
// subsystems: the member centre opens it as its address book (manager mode: the menu only edits). Typed, so
// that a wrong call fails to compile instead of doing nothing at run time.
namespace tk {
class ViewController;
}

class TNContactBookScreen
{
public:
    static constexpr const char *kClassName = "TNContactListViewController";

    virtual ~TNContactBookScreen() = default;
    virtual void setManagerMode(bool managerMode) = 0;

    // A new contacts book in manager mode; nullptr while the screen is not built in.
    static tk::ViewController *makeForManager();
};
