#include "platform/cups/cups_print_server.h"

#include <cups/cups.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// How often a wait on a silent server looks at the clock and at the end
// request, in seconds.
constexpr double waitStepSeconds = 0.1;

// The attributes of a queue that say whether it takes a job now.
constexpr std::array<const char*, 4> queueAttributes = {"printer-name", "printer-state", "printer-state-message",
                                                        "printer-is-accepting-jobs"};
constexpr std::array<const char*, 3> jobAttributes = {"job-state", "job-printer-state-message", "job-state-reasons"};

struct ResponseRelease {
    void operator()(ipp_t* response) const { ippDelete(response); }
};
using Response = std::unique_ptr<ipp_t, ResponseRelease>;

struct FileClose {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileClose>;

// Where libcups looks for the server, for the messages.
std::string serverAddress() {
    const char* server = cupsServer();
    return server != nullptr ? server : "";
}

// One exchange with the server on a connection of its own; each wait in it
// ends when the server stays silent past the step's limit or the program's
// end is requested, and the exchange then counts as unanswered.
class ServerCall {
public:
    explicit ServerCall(const PrintServerLimits& limits) : limits_(limits), stepStart_(Clock::now()) {
        http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                             static_cast<int>(limits.stepLimit.count()), nullptr);
        if (http_ != nullptr) httpSetTimeout(http_, waitStepSeconds, &ServerCall::keepWaiting, this);
    }
    ~ServerCall() {
        if (http_ != nullptr) httpClose(http_);
    }
    ServerCall(const ServerCall&) = delete;
    ServerCall& operator=(const ServerCall&) = delete;

    http_t* connection() const { return http_; }

    // True when the server did not answer: no connection, or a wait given up.
    bool unanswered() const { return http_ == nullptr || gaveUp_; }

    // Starts the next step, which gets the whole limit again.
    void nextStep() { stepStart_ = Clock::now(); }

    // Why the exchange failed: the server's own error, or its silence.
    std::string failure() const {
        if (http_ == nullptr) return "no print server answers at " + serverAddress();
        if (gaveUp_)
            return limits_.endRequested() ? "the program was ended before the print server answered"
                                          : "the print server did not answer within " +
                                                std::to_string(limits_.stepLimit.count() / 1000) + " seconds";
        const char* error = cupsLastErrorString();
        return error != nullptr && *error != '\0' ? error : "the print server gave no reason";
    }

private:
    // libcups' timeout callback: 1 to wait on, 0 to give up.
    static int keepWaiting(http_t*, void* data) {
        auto& call = *static_cast<ServerCall*>(data);
        if (call.limits_.endRequested() || Clock::now() - call.stepStart_ >= call.limits_.stepLimit) {
            call.gaveUp_ = true;
            return 0;
        }
        return 1;
    }

    const PrintServerLimits& limits_;
    Clock::time_point stepStart_;
    http_t* http_ = nullptr;
    bool gaveUp_ = false;
};

// The first value of the attribute `name` in `response` as text, or empty.
std::string textOf(ipp_t* response, const char* name) {
    ipp_attribute_t* attribute = ippFindAttribute(response, name, IPP_TAG_ZERO);
    const char* text = attribute != nullptr ? ippGetString(attribute, 0, nullptr) : nullptr;
    return text != nullptr ? text : "";
}

int integerOf(ipp_t* response, const char* name) {
    ipp_attribute_t* attribute = ippFindAttribute(response, name, IPP_TAG_ENUM);
    return attribute != nullptr ? ippGetInteger(attribute, 0) : 0;
}

// A request that asks for `attributes`, as the user running the program.
template <std::size_t count>
ipp_t* newRequest(ipp_op_t operation, const char* uriName, const std::string& uri,
                  const std::array<const char*, count>& attributes) {
    ipp_t* request = ippNewRequest(operation);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, uriName, nullptr, uri.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", static_cast<int>(count),
                  nullptr, attributes.data());
    return request;
}

std::string queueUri(const std::string& name) {
    std::array<char, HTTP_MAX_URI> uri{};
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri.data(), static_cast<int>(uri.size()), "ipp", nullptr, "localhost",
                     ippPort(), "/printers/%s", name.c_str());
    return uri.data();
}

QueueStatus noAnswer() { return {QueueCondition::noServer, {}, serverAddress()}; }

// The queue `name` as the server tells of it on `call`.
QueueStatus askQueue(ServerCall& call, const std::string& name) {
    const Response response(cupsDoRequest(
        call.connection(), newRequest(IPP_OP_GET_PRINTER_ATTRIBUTES, "printer-uri", queueUri(name), queueAttributes),
        "/"));
    if (call.unanswered()) return noAnswer();
    const ipp_status_t status = cupsLastError();
    if (status == IPP_STATUS_ERROR_NOT_FOUND) return {QueueCondition::missing, {}, {}};
    if (!response || status > IPP_STATUS_OK_CONFLICTING) return {QueueCondition::failed, {}, call.failure()};

    QueueStatus answer{QueueCondition::ready, textOf(response.get(), "printer-name"), {}};
    if (answer.name.empty()) answer.name = name;
    ipp_attribute_t* accepting = ippFindAttribute(response.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    if (integerOf(response.get(), "printer-state") == IPP_PSTATE_STOPPED)
        answer.condition = QueueCondition::stopped;
    else if (accepting != nullptr && ippGetBoolean(accepting, 0) == 0)
        answer.condition = QueueCondition::refusing;
    if (answer.condition != QueueCondition::ready) answer.message = textOf(response.get(), "printer-state-message");
    return answer;
}

// Sends the file's bytes as the job's document, each piece a step of its
// own; false when the server stopped taking them.
bool sendDocument(ServerCall& call, std::FILE* file) {
    std::array<char, 65536> buffer;
    std::size_t length = 0;
    while ((length = std::fread(buffer.data(), 1, buffer.size(), file)) > 0) {
        call.nextStep();
        if (cupsWriteRequestData(call.connection(), buffer.data(), length) != HTTP_STATUS_CONTINUE ||
            call.unanswered())
            return false;
    }
    return std::ferror(file) == 0;
}

JobStage stageOf(int state) {
    switch (state) {
    case IPP_JSTATE_PENDING: return JobStage::pending;
    case IPP_JSTATE_HELD: return JobStage::held;
    case IPP_JSTATE_PROCESSING: return JobStage::processing;
    case IPP_JSTATE_STOPPED: return JobStage::stopped;
    case IPP_JSTATE_CANCELED: return JobStage::canceled;
    case IPP_JSTATE_ABORTED: return JobStage::aborted;
    case IPP_JSTATE_COMPLETED: return JobStage::completed;
    default: return JobStage::unknown;
    }
}

extern "C" const char* askNoPassword(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

class MachinePrintServer final : public PrintServer {
public:
    explicit MachinePrintServer(PrintServerLimits limits) : limits_(std::move(limits)) {
        cupsSetPasswordCB2(askNoPassword, nullptr);
    }

    QueueStatus queue(const std::string& name) override {
        ServerCall call(limits_);
        if (call.connection() == nullptr) return noAnswer();
        if (!name.empty()) return askQueue(call, name);
        // The default's name, from the environment, the lpoptions files or
        // the server; then the queue itself, as a named one is asked.
        cups_dest_t* destination = cupsGetNamedDest(call.connection(), nullptr, nullptr);
        if (destination == nullptr) {
            if (call.unanswered()) return noAnswer();
            const ipp_status_t status = cupsLastError();
            if (status == IPP_STATUS_OK || status == IPP_STATUS_ERROR_NOT_FOUND)
                return {QueueCondition::noDefault, {}, {}};
            return {QueueCondition::failed, {}, call.failure()};
        }
        const std::string defaultName = destination->name;
        cupsFreeDests(1, destination);
        call.nextStep();
        return askQueue(call, defaultName);
    }

    SubmittedJob submit(const JobRequest& job) override {
        const File file(std::fopen(job.path.c_str(), "rb"));
        if (!file) return {0, "the drawn pages could not be read back"};
        ServerCall call(limits_);
        if (call.connection() == nullptr) return {0, call.failure()};

        cups_option_t* options = nullptr;
        int optionCount = 0;
        if (job.fitToPrintableArea) {
            // "fit-to-page" is the older name, which older filters read.
            optionCount = cupsAddOption("print-scaling", "fit", optionCount, &options);
            optionCount = cupsAddOption("fit-to-page", "true", optionCount, &options);
        }
        const int id = cupsCreateJob(call.connection(), job.queue.c_str(), job.title.c_str(), optionCount, options);
        cupsFreeOptions(optionCount, options);
        if (id == 0 || call.unanswered()) return {0, call.failure()};

        call.nextStep();
        const bool sent = cupsStartDocument(call.connection(), job.queue.c_str(), id, job.title.c_str(),
                                            CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE &&
                          !call.unanswered() && sendDocument(call, file.get());
        call.nextStep();
        const ipp_status_t finished = cupsFinishDocument(call.connection(), job.queue.c_str());
        if (sent && !call.unanswered() && finished <= IPP_STATUS_OK_CONFLICTING) return {id, {}};

        const std::string failure = call.failure();
        // A job left without its document would wait on the queue for ever.
        // A server that went silent drops it itself when the connection
        // closes unfinished; one that answered is asked to cancel it.
        if (!call.unanswered()) {
            ServerCall cancel(limits_);
            if (cancel.connection() != nullptr) cupsCancelJob2(cancel.connection(), job.queue.c_str(), id, 0);
        }
        return {0, failure};
    }

    JobStatus job(int id) override {
        ServerCall call(limits_);
        if (call.connection() == nullptr) return {JobStage::unknown, call.failure()};
        const Response response(cupsDoRequest(
            call.connection(),
            newRequest(IPP_OP_GET_JOB_ATTRIBUTES, "job-uri", "ipp://localhost/jobs/" + std::to_string(id), jobAttributes),
            "/"));
        if (!response || call.unanswered() || cupsLastError() > IPP_STATUS_OK_CONFLICTING)
            return {JobStage::unknown, call.failure()};
        // The backend's last message says most; the reason keyword otherwise.
        JobStatus status{stageOf(integerOf(response.get(), "job-state")),
                         textOf(response.get(), "job-printer-state-message")};
        if (status.reason.empty()) status.reason = textOf(response.get(), "job-state-reasons");
        if (status.stage == JobStage::unknown && status.reason.empty()) status.reason = call.failure();
        return status;
    }

private:
    PrintServerLimits limits_;
};

}  // namespace

std::shared_ptr<PrintServer> machinePrintServer(PrintServerLimits limits) {
    return std::make_shared<MachinePrintServer>(std::move(limits));
}
