/*
 * Checks that the host name follows the system's own until an override is set, and that clearing
 * the override, which outlives single calls, brings it back.
 */
#include "net/HostName.h"

#include <QHostInfo>

#include <gtest/gtest.h>

TEST(HostNameTest, SystemNameUnlessOverridden)
{
    EXPECT_EQ(platform::net::localHostName(), QHostInfo::localHostName());
    EXPECT_FALSE(platform::net::localHostName().isEmpty());

    platform::net::setLocalHostNameOverride(QStringLiteral("KOMPUTER-B"));
    EXPECT_EQ(platform::net::localHostName(), QStringLiteral("KOMPUTER-B"));

    platform::net::clearLocalHostNameOverride();
    EXPECT_EQ(platform::net::localHostName(), QHostInfo::localHostName());
}
