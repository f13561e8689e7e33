#pragma once

// What the fuzz targets share: the application object, a folder for the
// files a target writes, dialogs that answer at once, and the way a target
// reports a broken property (an abort, so that libFuzzer keeps the input).

#include <QString>

#include <cstddef>
#include <cstdint>

namespace kavfuzz {

// Once, from LLVMFuzzerInitialize (defined here for every target): the Qt
// application object (no window system is needed), dialogs that answer at
// once with OK or Yes (a message box must not wait for an operator) and a
// work folder of this run.
void start(int* argc, char*** argv);

// The folder of this run, removed at exit.
QString workFolder();
// Path of a file in the work folder.
QString workFile(const QString& name);
// Writes the input as the named file of the work folder and returns its path.
QString writeInput(const QString& name, const std::uint8_t* data, std::size_t size);

// Reports a broken property on stderr and aborts.
[[noreturn]] void fail(const char* property, const QString& detail = {});
inline void require(bool holds, const char* property, const QString& detail = {})
{
    if (!holds)
        fail(property, detail);
}

// The input as text: UTF-8, with invalid sequences replaced.
QString textOf(const std::uint8_t* data, std::size_t size);

}  // namespace kavfuzz
