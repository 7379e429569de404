#pragma once
// A manager declared in one line: the method path, the request kind and the repeat policy are its template
// arguments, the service is the system's ("TNServiceTarn"):
//
//     // "contactInfo/save.do" (form POST of the contact's dictionary); nothing sent while a save runs.
//     class TNContactSaveAPIManager
//         : public TNAPIManager<"contactInfo/save.do", RTAPIManagerRequestTypePOST, RTAPIRepeatPolicy::IgnoreWhileLoading>
//     {
//     };
//
// A manager that needs more (caching, reformed parameters) derives from it and overrides those.
#include <algorithm>
#include <cstddef>

#include "net/RTAPIBaseManager.h"

namespace tn {
// A method path as a template argument.
template <std::size_t N>
struct MethodPath
{
    constexpr MethodPath(const char (&text)[N]) { std::copy_n(text, N, value); }
    char value[N];
};
} // namespace tn

template <tn::MethodPath Path, RTAPIManagerRequestType Kind = RTAPIManagerRequestTypePOST,
          RTAPIRepeatPolicy Policy = RTAPIRepeatPolicy::SendEvery>
class TNAPIManager : public RTAPIBaseManager
{
public:
    TNAPIManager() { setRepeatPolicy(Policy); }
    QString methodName() const override { return QString::fromUtf8(Path.value); }
    QString serviceType() const override { return QStringLiteral("TNServiceTarn"); }
    RTAPIManagerRequestType requestType() const override { return Kind; }
};
