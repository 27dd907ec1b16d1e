#include "platform/terminal/printer_error_numbers.h"

#include <linux/lp.h>

#include <cerrno>

#include "platform/device_error.h"

// The mapping, for open and write alike:
//   ENOSPC, EDQUOT,      out of paper (27): the device or file system has no
//   EFBIG                room, or the file has reached the size the user's
//                        limit allows; the user can make room and go on.
//   ENOENT, ENXIO,       not on line (68): there is no device, no printer is
//   ENODEV, EBUSY        bound to the port, or another program holds it.
//   EIO                  not on line (68) when the port's status says off
//                        line, otherwise a printer fault (25).
//   EPIPE                not on line (68): the command that took the bytes
//                        has gone, so nothing is there to print them; the
//                        user can mend the setting or the queue and retry.
// Any other failure to open (no permission, a directory, a read-only file
// system, a command that cannot be started) is also "not on line": the
// printer cannot be reached at all. Any other failure while writing is a
// printer fault.

int printerErrorNumberForOpen(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return printerOutOfPaper;
    default:
        return printerOffLine;
    }
}

int printerErrorNumberForWrite(int error, bool reportsOffLine) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return printerOutOfPaper;
    case ENOENT:
    case ENXIO:
    case ENODEV:
    case EBUSY:
    case EPIPE:
        return printerOffLine;
    case EIO:
        return reportsOffLine ? printerOffLine : printerFault;
    default:
        return printerFault;
    }
}

bool statusSaysOffLine(int status) { return (status & LP_PSELECD) == 0; }

int printerErrorNumberForStatus(int status) {
    if ((status & LP_POUTPA) != 0) return printerOutOfPaper;
    if (statusSaysOffLine(status)) return printerOffLine;
    if ((status & LP_PERRORP) == 0) return printerFault;  // the error line is active low
    return 0;
}
