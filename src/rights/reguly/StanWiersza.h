#pragma once

// The sync flags of a person-in-device row.

// A row waits to be sent while it changed and is not removed (FL1 TRUE, FL2
// FALSE), or while it never reached its device (Wyslany FALSE).
constexpr bool WierszDoWyslania(bool FL1, bool FL2, bool Wyslany)
{
    return (FL1 && !FL2) || !Wyslany;
}
