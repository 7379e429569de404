#pragma once
// Device identity kept in the user defaults: the device UUID ("RTUUID"), the hardware address ("macAddress")
// and its MD5 digest ("MACAddressMD5"); also the machine type and the "ios<major>" system type.
#include <QString>

namespace IdentifierAddition {

// The stored device UUID (upper case, with dashes), made and stored on first need.
QString AIF_uuid();
// The identifier store's UDID; when it has none, the device UUID, saved there.
QString AIF_udid();
// The stored hardware address, else localMAC() (stored when found); "" when none.
QString AIF_macaddress();
// The stored digest, else the MD5 of the address (stored); "macaddress_empty" without an address.
QString AIF_macaddressMD5();
// The machine identifier mapped to a device name ("x86_64" and "i386" give "Simulator"; unknown unchanged).
QString AIF_machineType();
// "ios" followed by the major system version; "ios" when the version has no parts.
QString AIF_ostype();
// A new random UUID, upper case, with dashes (36 characters).
QString AIF_createUUID();
// "%02X:%02X:%02X:%02X:%02X:%02X" of the device's stable interface; "" when it has none.
QString localMAC();

// The same under their plain names.
inline QString uuid() { return AIF_uuid(); }
inline QString udid() { return AIF_udid(); }
inline QString macaddress() { return AIF_macaddress(); }
inline QString macaddressMD5() { return AIF_macaddressMD5(); }
inline QString machineType() { return AIF_machineType(); }
inline QString ostype() { return AIF_ostype(); }
inline QString createUUID() { return AIF_createUUID(); }

} // namespace IdentifierAddition
