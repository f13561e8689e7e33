#pragma once

#include <QString>

// This computer's host name, as the operating system reports it: the
// computer's identity in the mailbox shared with other computers.
namespace platform::net {

QString localHostName();

// Tests play another computer (or a fixed one) with these.
void setLocalHostNameOverride(const QString& name);
void clearLocalHostNameOverride();

}  // namespace platform::net
