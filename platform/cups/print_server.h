// platform/cups/print_server.h: what the cups: destination asks of a print
// server, behind an interface, so that a job's life cycle can be tried with
// a stand-in server as well as with the machine's.
#pragma once

#include <string>

// How a queue stands, as the server tells it.
enum class QueueCondition {
    ready,      // takes jobs and prints them
    noServer,   // no print server answered (none running, or silent past the limit)
    missing,    // the server has no queue of that name
    noDefault,  // no queue was named and there is no default destination
    stopped,    // the queue holds its jobs unprinted
    refusing,   // the queue refuses new jobs
    failed,     // the server answered the question with an error of its own
};

struct QueueStatus {
    QueueCondition condition = QueueCondition::noServer;
    // The queue's name as the server spells it; empty unless it was found.
    std::string name;
    // The server's own words: the queue's state message when stopped or
    // refusing ("Paused"), the error when failed, where the server was
    // looked for when none answered; often empty.
    std::string message;
};

// A PDF file to hand over as one job.
struct JobRequest {
    std::string queue;  // the queue's name as the server spells it
    std::string path;   // the PDF file, read whole during the hand-over
    std::string title;  // the job's name on the queue
    // Asks the server to scale each page to the printer's printable area
    // rather than print it at its size, where the outer edge would be lost.
    bool fitToPrintableArea = false;
};

// What happened when a job was handed over.
struct SubmittedJob {
    int id = 0;           // the server's job number; 0 when the job was not taken
    std::string failure;  // the server's reason when it was not
};

// Where a job is, as the server tells it.
enum class JobStage { unknown, pending, processing, held, stopped, canceled, aborted, completed };

struct JobStatus {
    JobStage stage = JobStage::unknown;
    // The server's last message on the job; when the stage is unknown, why
    // the server could not be asked.
    std::string reason;
};

// A print server. Every call is bounded: a server that does not answer
// within the backend's limit, or a call that the program's end interrupts,
// gives the answer of a server that is not there (noServer, job id 0,
// stage unknown). No call throws.
class PrintServer {
public:
    virtual ~PrintServer() = default;
    // The queue named `name` now; with an empty name, the default
    // destination (LPDEST, PRINTER, the user's lpoptions, the server's own).
    virtual QueueStatus queue(const std::string& name) = 0;
    // Hands `job` over: created, its one document sent, and closed, so that
    // the server starts on it. A job the server took but whose document did
    // not arrive whole is cancelled, so it never waits on the queue.
    virtual SubmittedJob submit(const JobRequest& job) = 0;
    // What became of job `id` so far.
    virtual JobStatus job(int id) = 0;
};
