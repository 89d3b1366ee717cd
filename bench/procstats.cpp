/*
 * Reads this process's resident memory, its peak and its read bytes from Linux /proc files,
 * opening the file afresh on each query. resetPeak writes to clear_refs so that later peakResident
 * values start again from present resident memory.
 */
#include "procstats.h"

#include <cstdio>
#include <cstring>

namespace {

// The value of the line "`key`: <number> ..." of a /proc file, times `unit`.
qint64 field(const char *file, const char *key, qint64 unit)
{
    FILE *in = std::fopen(file, "r");
    if (!in)
        return 0;
    char line[256];
    const size_t keyLength = std::strlen(key);
    qint64 value = 0;
    while (std::fgets(line, sizeof line, in)) {
        // The colon must follow the key directly, so a longer key sharing the prefix, such as
        // "VmRSSx", does not match.
        if (std::strncmp(line, key, keyLength) == 0 && line[keyLength] == ':') {
            long long number = 0;
            // A matching line without a number leaves the result 0 and still ends the search.
            if (std::sscanf(line + keyLength + 1, "%lld", &number) == 1)
                value = number * unit;
            break;
        }
    }
    std::fclose(in);
    return value;
}

} // namespace

namespace ProcStats {

qint64 resident()
{
    // The status file gives these sizes in kB, hence the factor 1024.
    return field("/proc/self/status", "VmRSS", 1024);
}

qint64 peakResident()
{
    return field("/proc/self/status", "VmHWM", 1024);
}

bool resetPeak()
{
    FILE *out = std::fopen("/proc/self/clear_refs", "w");
    if (!out)
        return false;
    const bool written = std::fputs("5", out) >= 0;
    return std::fclose(out) == 0 && written;
}

qint64 bytesRead()
{
    return field("/proc/self/io", "rchar", 1);
}

} // namespace ProcStats
