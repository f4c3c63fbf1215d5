// Feeds any bytes to the settings file reader. Whatever the file holds, reading it gives settings or a clear
// refusal, never a crash; settings it accepts must survive a write and a second read unchanged.
#include "settings/SetsFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const SetsFile::LoadResult result = SetsFile::read(bytes);
    if (const AppSettings* settings = std::get_if<AppSettings>(&result)) {
        const SetsFile::LoadResult again = SetsFile::read(SetsFile::encode(*settings));
        const AppSettings* reread = std::get_if<AppSettings>(&again);
        if (!reread || SetsFile::encode(*reread) != SetsFile::encode(*settings))
            std::abort();
    }
    return 0;
}
