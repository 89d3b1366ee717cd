#pragma once

// What the system knows about this process: its resident memory now and at its peak, and the bytes
// it has read. Linux only.

#include <QtGlobal>

namespace ProcStats {

// Resident memory now (VmRSS), in bytes; 0 when unknown.
qint64 resident();

// The highest resident memory since the start or since the last resetPeak (VmHWM), in bytes.
qint64 peakResident();

// Starts the peak over at the present resident memory. Returns false when the system refuses.
bool resetPeak();

// Bytes this process has asked the system to read so far (rchar), files and pipes alike.
qint64 bytesRead();

} // namespace ProcStats
