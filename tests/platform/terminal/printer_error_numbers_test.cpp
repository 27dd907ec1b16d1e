#include "platform/terminal/printer_error_numbers.h"

#include <linux/lp.h>

#include <cerrno>

#include <gtest/gtest.h>

#include "platform/device_error.h"

namespace {

TEST(PrinterErrorNumbersTest, WriteFailures) {
    const struct {
        int error;
        bool offLine;
        int number;
    } cases[] = {
        {ENOSPC, false, printerOutOfPaper}, {ENOENT, false, printerOffLine}, {ENXIO, false, printerOffLine},
        {ENODEV, false, printerOffLine},    {EBUSY, false, printerOffLine},  {EPIPE, false, printerOffLine},
        {EIO, true, printerOffLine},        {EIO, false, printerFault},      {ETIMEDOUT, false, printerFault},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(printerErrorNumberForWrite(c.error, c.offLine), c.number);
    }
    EXPECT_EQ(printerErrorNumberForOpen(ENOSPC), printerOutOfPaper);
    EXPECT_EQ(printerErrorNumberForOpen(EACCES), printerOffLine);
}

TEST(PrinterErrorNumbersTest, PortStatusBeforeTheFirstByte) {
    const int ready = LP_PSELECD | LP_PERRORP;  // on line, no error (active low), paper in
    EXPECT_EQ(printerErrorNumberForStatus(ready), 0);
    EXPECT_EQ(printerErrorNumberForStatus(ready | LP_POUTPA), printerOutOfPaper);
    EXPECT_EQ(printerErrorNumberForStatus(LP_PERRORP), printerOffLine);
    EXPECT_EQ(printerErrorNumberForStatus(LP_PSELECD), printerFault);
    EXPECT_FALSE(statusSaysOffLine(ready));
    EXPECT_TRUE(statusSaysOffLine(LP_PERRORP));
}

}  // namespace
