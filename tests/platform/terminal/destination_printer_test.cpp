#include "platform/terminal/destination_printer.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/device_error.h"

namespace {

// What the printer did with its destinations, in order.
struct Journal {
    std::vector<std::string> events;
    int failingWrites = 0;  // the next writes that fail with 25
};

class JournalDestination final : public PrinterDestination {
public:
    JournalDestination(Journal& journal, int number) : journal_(journal), number_(std::to_string(number)) {}
    void write(std::string_view bytes) override {
        if (journal_.failingWrites > 0) {
            --journal_.failingWrites;
            journal_.events.push_back("fail " + number_);
            throw DeviceError{printerFault, {}};
        }
        journal_.events.push_back("write " + number_ + " " + std::string(bytes));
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
                                                          "close 1", "redraw", "open 2", "write 2 c"}));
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
