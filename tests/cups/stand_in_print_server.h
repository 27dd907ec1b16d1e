// tests/cups/stand_in_print_server.h: a print server that answers as a test
// tells it to and keeps what it was asked and given.
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/cups/print_server.h"

class StandInPrintServer final : public PrintServer {
public:
    // A job handed over, with the bytes its file held then.
    struct Submission {
        JobRequest request;
        std::string document;
    };

    QueueStatus queue(const std::string& name) override {
        askedQueues.push_back(name);
        return queueStatus;
    }

    SubmittedJob submit(const JobRequest& job) override {
        std::ifstream file(job.path, std::ios::binary);
        submissions.push_back({job, {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()}});
        return submitAnswer;
    }

    JobStatus job(int id) override {
        askedJobs.push_back(id);
        return jobStatus;
    }

    // The answers, as the test sets them.
    QueueStatus queueStatus{QueueCondition::ready, "TESTQ", {}};
    SubmittedJob submitAnswer{7, {}};
    JobStatus jobStatus{JobStage::completed, {}};

    // What it was asked and given, in order.
    std::vector<std::string> askedQueues;
    std::vector<Submission> submissions;
    std::vector<int> askedJobs;
};
