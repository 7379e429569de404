#pragma once
// The member centre's inbox ("TNMessageListViewController", made by class name) for the screens that open it:
// the home's message icon and the member menu. The kind of messages is part of the call, so no inbox opens
// without it.
namespace tk {
class ViewController;
}

class TNInboxScreen
{
public:
    static constexpr const char *kClassName = "TNMessageListViewController";
    static constexpr int kOrderMessages = 1;

    // A new inbox of the messages of `messageType`, given before its view loads, that hides the tab bar while it
    // is pushed; nullptr (with a console line) while no inbox taking a kind is built in.
    static tk::ViewController *make(int messageType);
};
