/*
 * The installation state starts with empty texts at first use.
 */
#include "state/StanInstalacji.h"

StanInstalacji& stanInstalacji()
{
    static StanInstalacji stan;
    return stan;
}
