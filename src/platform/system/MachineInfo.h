#pragma once

#include <QString>

namespace zuzaz::machine {

// The network-card address as six two-digit upper-case hexadecimal bytes joined by
// "-" ("00-1A-2B-3C-4D-5E"): the first running, non-loopback interface with a
// hardware address. Empty when the machine has none; never fails.
QString networkCardAddress();
// Text form of a hardware address as Qt gives it ("00:1a:2b:3c:4d:5e").
QString formatHardwareAddress(const QString &qtHardwareAddress);
// This computer's host name.
QString hostName();
// The first IPv4 address of this computer's host name, "%d.%d.%d.%d"; falls back to
// the first non-loopback IPv4 of the interfaces, then "127.0.0.1".
QString ipv4Address();
// The executable's version "major.minor.release.build".
QString executableVersion();

} // namespace zuzaz::machine
