// The cups: destination's job life cycle, through a stand-in print server:
// when the queue is asked, what a queue that is not ready does to the run
// (with the server's reason), what is handed over and when, and the lines
// told after the program.
#include "platform/cups/cups_destination.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/cups/cups_job.h"
#include "platform/cups/cups_queue.h"
#include "platform/device_error.h"
#include "tests/cups/stand_in_print_server.h"

namespace {

using Lines = std::vector<std::string>;

// One printed page: a line, then the form feed that ends the page.
const std::string onePage = "a line\r\n\x0c";

struct CupsDestinationTest : testing::Test {
    std::shared_ptr<StandInPrintServer> server = std::make_shared<StandInPrintServer>();
    DeliveryNotes notes{"tables"};

    std::unique_ptr<PrinterDestination> open(const std::string& setting,
                                             QueueReasons reasons = QueueReasons::told) {
        return openCupsDestination(server, setting, Paper::letter, notes, reasons);
    }

    void setQueue(QueueCondition condition, std::string message = {}) {
        server->queueStatus = {condition, condition == QueueCondition::missing ? "" : "TESTQ", std::move(message)};
    }
};

// The failure a call threw, or none.
template <class Call>
std::optional<DestinationFailure> failureOf(Call call) {
    try {
        call();
    } catch (const DestinationFailure& failure) {
        return failure;
    }
    return std::nullopt;
}

struct NotReadyCase {
    QueueCondition condition;
    std::string message;  // the server's own words
    std::string reason;   // the reason the failure carries
};

TEST_F(CupsDestinationTest, AQueueNotReadyFailsTheFirstWriteWithTheServersReasonAndNothingIsHandedOver) {
    const NotReadyCase cases[] = {
        {QueueCondition::noServer, "/run/cups/cups.sock", "No print server answers at /run/cups/cups.sock"},
        {QueueCondition::missing, "", "The print server has no queue TESTQ"},
        {QueueCondition::stopped, "Paused", "Queue TESTQ is stopped: Paused"},
        {QueueCondition::refusing, "", "Queue TESTQ is refusing jobs"},
        {QueueCondition::failed, "Forbidden", "The print server did not tell of queue TESTQ: Forbidden"},
    };
    for (const NotReadyCase& c : cases) {
        SCOPED_TRACE(c.reason);
        setQueue(c.condition, c.message);
        const auto destination = open("TESTQ");
        const auto failure = failureOf([&] { destination->write(onePage); });
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->error.number, printerOffLine);
        EXPECT_EQ(failure->error.reason, c.reason);
        EXPECT_EQ(failure->resumeAt, 0u);
        EXPECT_FALSE(failure->stillOpen);  // the retry asks the server afresh
        destination->close();
    }
    EXPECT_TRUE(server->submissions.empty());
    EXPECT_EQ(notes.takeLines(), Lines{});
}

TEST_F(CupsDestinationTest, WithoutAChosenQueueTheFailureCarriesNoReason) {
    setQueue(QueueCondition::stopped, "Paused");
    const auto failure = failureOf([&] { open("", QueueReasons::untold)->write(onePage); });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->error.number, printerOffLine);
    EXPECT_EQ(failure->error.reason, "");
    EXPECT_EQ(server->askedQueues, Lines{""});  // the default destination
}

TEST_F(CupsDestinationTest, AReadyQueueTakesTheFinishedPagesAsOneScaledJobOnItsOwnName) {
    // An instance only chooses the queue; the server spells the name its way.
    const auto destination = open("testq/draft");
    destination->write(onePage);
    destination->write(onePage);
    EXPECT_TRUE(server->submissions.empty());  // nothing before the finish
    destination->finish();
    EXPECT_EQ(server->askedQueues, (Lines{"testq", "TESTQ"}));  // at the first write and at the finish

    ASSERT_EQ(server->submissions.size(), 1u);
    const StandInPrintServer::Submission& job = server->submissions[0];
    EXPECT_EQ(job.request.queue, "TESTQ");
    EXPECT_EQ(job.request.title, "QUILLMOOR TIMES");
    EXPECT_TRUE(job.request.fitToPrintableArea);
    EXPECT_EQ(job.document.substr(0, 5), "%PDF-");
    EXPECT_FALSE(std::filesystem::exists(job.request.path));  // the page file is gone after the hand-over

    destination->close();  // a finished job is not handed over again
    EXPECT_EQ(server->submissions.size(), 1u);
    EXPECT_EQ(notes.takeLines(), Lines{"2 pages sent to printer TESTQ as job 7"});
    EXPECT_EQ(server->askedJobs, std::vector<int>{7});  // its fate asked when the notes are told
}

TEST_F(CupsDestinationTest, AQueueStoppedBeforeTheFinishKeepsThePagesUntilTheRetryHandsThemOver) {
    const auto destination = open("TESTQ");
    destination->write(onePage);
    setQueue(QueueCondition::stopped, "Paused");
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto failure = failureOf([&] { destination->finish(); });
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->error.reason, "Queue TESTQ is stopped: Paused");
        EXPECT_TRUE(failure->stillOpen);  // the drawn pages wait for the retry
    }
    EXPECT_TRUE(server->submissions.empty());
    setQueue(QueueCondition::ready);
    destination->finish();
    destination->close();
    EXPECT_EQ(server->submissions.size(), 1u);
    EXPECT_EQ(notes.takeLines(), Lines{"1 page sent to printer TESTQ as job 7"});
}

TEST_F(CupsDestinationTest, AJobGivenUpWhereTheQueueWasNotReadyIsNotHandedOverAndTheReasonIsTold) {
    struct Case {
        const char* what;
        std::function<void(CupsDestinationTest&)> fault;
        std::string note;
    };
    const Case cases[] = {
        {"the queue stopped", [](CupsDestinationTest& t) { t.setQueue(QueueCondition::stopped, "Paused"); },
         "tables not printed: printer TESTQ did not take the job: Queue TESTQ is stopped: Paused"},
        {"the server gone silent", [](CupsDestinationTest& t) { t.setQueue(QueueCondition::noServer, "localhost"); },
         "tables not printed: printer TESTQ did not take the job: No print server answers at localhost"},
        {"the job refused", [](CupsDestinationTest& t) { t.server->submitAnswer = {0, "Forbidden"}; },
         "tables not printed: printer TESTQ did not take the job: Forbidden"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server = std::make_shared<StandInPrintServer>();
        const auto destination = open("TESTQ");
        destination->write(onePage);
        c.fault(*this);
        const auto failure = failureOf([&] { destination->finish(); });
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->error.number, printerOffLine);
        EXPECT_TRUE(failure->stillOpen);
        const std::size_t offered = server->submissions.size();
        destination->close();  // the user gave up at the screen
        EXPECT_EQ(server->submissions.size(), offered);  // nothing more after the give-up
        EXPECT_EQ(notes.takeLines(), Lines{c.note});
    }
}

TEST_F(CupsDestinationTest, AJobClosedUnfinishedHandsOverThePagesDrawnSoFar) {
    open("TESTQ")->close();  // never written to: no job
    EXPECT_TRUE(server->submissions.empty());
    const auto destination = open("TESTQ");
    destination->write(onePage + onePage);
    destination->close();
    ASSERT_EQ(server->submissions.size(), 1u);
    EXPECT_EQ(notes.takeLines(), Lines{"2 pages sent to printer TESTQ as job 7"});
}

TEST(CupsQueueTest, ADefaultDestinationIsThereWhenTheServerKnowsOneReadyOrNot) {
    const std::pair<QueueCondition, bool> cases[] = {
        {QueueCondition::ready, true},     {QueueCondition::stopped, true},   {QueueCondition::refusing, true},
        {QueueCondition::noServer, false}, {QueueCondition::noDefault, false}, {QueueCondition::missing, false},
        {QueueCondition::failed, false},
    };
    for (const auto& [condition, expected] : cases) {
        StandInPrintServer server;
        server.queueStatus.condition = condition;
        EXPECT_EQ(hasDefaultQueue(server), expected) << static_cast<int>(condition);
        EXPECT_EQ(server.askedQueues, Lines{""});
    }
}

TEST(CupsQueueTest, TheReasonsNameTheDefaultQueueWhenNoneWasNamed) {
    EXPECT_EQ(queueNotReadyReason({QueueCondition::noDefault, {}, {}}, ""), "The print server has no default queue");
    EXPECT_EQ(queueNotReadyReason({QueueCondition::failed, {}, "Forbidden"}, ""),
              "The print server did not tell of the default queue: Forbidden");
    EXPECT_EQ(queueNotReadyReason({QueueCondition::noServer, {}, {}}, "TESTQ"), "No print server answers");
    EXPECT_EQ(queueNotReadyReason({QueueCondition::ready, "TESTQ", {}}, "TESTQ"), "");
}

TEST(CupsJobTest, AJobsFateIsToldAsTheServerTellsIt) {
    const std::pair<JobStatus, std::string> cases[] = {
        {{JobStage::completed, "job-completed-successfully"}, "3 pages sent to printer TESTQ as job 7"},
        {{JobStage::pending, {}}, "3 pages sent to printer TESTQ as job 7 (not printed yet)"},
        {{JobStage::processing, "Printing page 2"}, "3 pages sent to printer TESTQ as job 7 (not printed yet)"},
        {{JobStage::held, "cups-held-for-authentication"},
         "3 pages sent to printer TESTQ as job 7 (held by the print server: cups-held-for-authentication)"},
        {{JobStage::stopped, "Paper jam"}, "job 7 on printer TESTQ stopped: Paper jam (tables, 3 pages)"},
        {{JobStage::canceled, "job-canceled-by-user"}, "job 7 on printer TESTQ was canceled (tables, 3 pages)"},
        {{JobStage::aborted, "Unable to open device"},
         "job 7 on printer TESTQ failed: Unable to open device (tables, 3 pages)"},
        {{JobStage::unknown, "no print server answers at localhost"},
         "3 pages sent to printer TESTQ as job 7 (the print server cannot say what became of it: no print server "
         "answers at localhost)"},
    };
    for (const auto& [status, line] : cases) EXPECT_EQ(jobFateLine("TESTQ", 7, 3, "tables", status), line);
    EXPECT_EQ(jobFateLine("TESTQ", 8, 1, "order form", {JobStage::completed, {}}),
              "1 page sent to printer TESTQ as job 8");
}

}  // namespace
