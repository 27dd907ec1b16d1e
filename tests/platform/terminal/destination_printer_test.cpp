#include "platform/terminal/destination_printer.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/device_error.h"

namespace {

// What the printer did with its destinations, in order.
struct Journal {
    std::vector<std::string> events;
    int failingWrites = 0;     // the next writes that fail with 25
    std::size_t takenBeforeFailing = 0;  // bytes a failing write still takes
    bool stillOpenAfterFailing = false;
    int failingFinishes = 0;   // the next finishes that fail with 27
};

class JournalDestination final : public PrinterDestination {
public:
    JournalDestination(Journal& journal, int number) : journal_(journal), number_(std::to_string(number)) {}
    void write(std::string_view bytes) override {
        if (journal_.failingWrites > 0) {
            --journal_.failingWrites;
            const std::size_t taken = std::min(journal_.takenBeforeFailing, bytes.size());
            journal_.events.push_back("fail " + number_ +
                                      (taken > 0 ? " after " + std::string(bytes.substr(0, taken)) : ""));
            throw DestinationFailure{{printerFault, {}}, taken, journal_.stillOpenAfterFailing};
        }
        journal_.events.push_back("write " + number_ + " " + std::string(bytes));
    }
    void finish() override {
        if (journal_.failingFinishes > 0) {
            --journal_.failingFinishes;
            journal_.events.push_back("finish fails " + number_);
            throw DestinationFailure{{printerOutOfPaper, {}}, 0, true};
        }
        journal_.events.push_back("finish " + number_);
    }
    void close() override { journal_.events.push_back("close " + number_); }

private:
    Journal& journal_;
    std::string number_;
};

struct PrinterFixture {
    Journal journal;
    int opened = 0;
    DestinationPrinter printer{[this] {
                                   journal.events.push_back("open " + std::to_string(++opened));
                                   return std::make_unique<JournalDestination>(journal, opened);
                               },
                               [this] { journal.events.push_back("redraw"); }};
};

TEST(DestinationPrinterTest, OpensAtTheFirstSendOfAJobAndClosesAtItsEnd) {
    PrinterFixture f;
    EXPECT_EQ(f.opened, 0);
    f.printer.send("a");
    f.printer.send("b");
    f.printer.finishJob();
    f.printer.finishJob();  // no job open: nothing to do
    f.printer.send("c");
    EXPECT_EQ(f.journal.events, (std::vector<std::string>{"redraw", "open 1", "write 1 a", "redraw", "write 1 b",
                                                          "finish 1", "redraw", "open 2", "write 2 c"}));
}

TEST(DestinationPrinterTest, AFailedSendClosesTheDestinationAndTheRetryOpensItAfresh) {
    PrinterFixture f;
    f.printer.send("first line\r\n");
    f.journal.failingWrites = 1;
    EXPECT_THROW(f.printer.send("second line\r\n"), DeviceError);
    f.printer.send("second line\r\n");
    EXPECT_EQ(f.journal.events,
              (std::vector<std::string>{"redraw", "open 1", "write 1 first line\r\n", "redraw", "fail 1", "close 1",
                                        "redraw", "open 2", "write 2 second line\r\n"}));
}

// Whatever part of a line reached the destination before it failed is not
// sent again, however many retries it takes and whether the destination
// stays open or is opened afresh.
TEST(DestinationPrinterTest, ARetrySendsOnlyWhatThePrinterLacks) {
    for (const bool stillOpen : {false, true}) {
        SCOPED_TRACE(stillOpen ? "the destination goes on" : "the destination is opened afresh");
        PrinterFixture f;
        f.journal.failingWrites = 2;
        f.journal.takenBeforeFailing = 3;
        f.journal.stillOpenAfterFailing = stillOpen;
        const std::string line = " Tip: Overcast days\r\n";
        EXPECT_THROW(f.printer.send(line), DeviceError);
        EXPECT_THROW(f.printer.send(line), DeviceError);
        f.printer.send(line);
        f.printer.send("next\r\n");
        std::string printed;
        for (const std::string& event : f.journal.events) {
            for (const std::string prefix : {"write 1 ", "write 2 ", "write 3 ", "fail 1 after ", "fail 2 after "}) {
                if (event.starts_with(prefix)) printed += event.substr(prefix.size());
            }
        }
        EXPECT_EQ(printed, line + "next\r\n");
        EXPECT_EQ(f.opened, stillOpen ? 1 : 3);
    }
}

TEST(DestinationPrinterTest, OtherBytesAfterAFailureAreSentWhole) {
    PrinterFixture f;
    f.journal.failingWrites = 1;
    f.journal.takenBeforeFailing = 4;
    EXPECT_THROW(f.printer.send("given up\r\n"), DeviceError);
    f.printer.send("\x0c");
    EXPECT_EQ(f.journal.events.back(), "write 2 \x0c");
}

TEST(DestinationPrinterTest, AFinishThatFailsKeepsTheJobForTheRetryAndAbandoningClosesIt) {
    PrinterFixture f;
    f.printer.send("a");
    f.journal.failingFinishes = 1;
    EXPECT_THROW(f.printer.finishJob(), DeviceError);
    f.printer.finishJob();
    f.printer.send("b");
    f.printer.abandonJob();
    f.printer.abandonJob();  // nothing open any more
    EXPECT_EQ(f.journal.events,
              (std::vector<std::string>{"redraw", "open 1", "write 1 a", "finish fails 1", "finish 1",
                                        "redraw", "open 2", "write 2 b", "close 2"}));
}

TEST(DestinationPrinterTest, ADestinationThatCannotBeOpenedIsTriedAgainAtTheNextSend) {
    int attempts = 0;
    DestinationPrinter printer(
        [&]() -> std::unique_ptr<PrinterDestination> {
            ++attempts;
            throw DeviceError{printerOffLine, {}};
        },
        [] {});
    EXPECT_THROW(printer.send("x"), DeviceError);
    EXPECT_THROW(printer.send("x"), DeviceError);
    printer.finishJob();
    EXPECT_EQ(attempts, 2);
}

}  // namespace
