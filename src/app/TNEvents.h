#pragma once
// Names of the program-wide events (default notification centre, posted synchronously on the main thread).
#include <QString>

namespace TNEvents {

inline const QString kEventLoginRequired = QStringLiteral("kEventLoginRequired");
inline const QString kEventAutoLogin = QStringLiteral("kEventAutoLogin");
inline const QString kEventAutoLoginFailed = QStringLiteral("kEventAutoLoginFailed");
inline const QString kEventLoginSuccess = QStringLiteral("kEventLoginSuccess");
inline const QString kEventOpenOrderDetailByMsg = QStringLiteral("kEventOpenOrderDetailByMsg");
inline const QString kEventWeixinPaymentResult = QStringLiteral("kEventWeixinPaymentResult");
inline const QString kEventUnionPaymentResult = QStringLiteral("kEventUnionPaymentResult");
inline const QString kEventPaymentSuccess = QStringLiteral("kEventPaymentSuccess");
inline const QString kEventPaymentCancel = QStringLiteral("kEventPaymentCancel");
inline const QString kEventPaymentError = QStringLiteral("kEventPaymentError");
inline const QString kEventMessageRead = QStringLiteral("kEventMessageRead");
inline const QString kEventAvatarUpdated = QStringLiteral("kEventAvatarUpdated");
// A push arrived (each tells of a new inbox message); userInfo "orderNo" names the order it is about, if any.
inline const QString kEventRemoteNotification = QStringLiteral("kEventRemoteNotification");
// Followed by the configuration key ("kEventConfigChanged_tarn_tel_hotline"); the object is the new value.
inline const QString kEventConfigChangedPrefix = QStringLiteral("kEventConfigChanged_");

} // namespace TNEvents
