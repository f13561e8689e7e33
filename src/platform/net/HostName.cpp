/*
 * Gives the override while one is set, else the name QHostInfo reports; an empty name that was set
 * still counts as an override until cleared.
 */
#include "net/HostName.h"

#include <QHostInfo>

#include <optional>

namespace platform::net {
namespace {

std::optional<QString>& hostNameOverride()
{
    static std::optional<QString> name;
    return name;
}

}  // namespace

QString localHostName()
{
    if (hostNameOverride())
        return *hostNameOverride();
    return QHostInfo::localHostName();
}

void setLocalHostNameOverride(const QString& name)
{
    hostNameOverride() = name;
}

void clearLocalHostNameOverride()
{
    hostNameOverride().reset();
}

}  // namespace platform::net
