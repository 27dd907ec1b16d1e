#include "platform/cups/cups_job.h"

#include <cups/cups.h>

#include <array>
#include <cstdio>
#include <memory>

namespace {

// Sends the file's bytes as the job's document; false when the server
// stopped taking them.
bool sendDocument(std::FILE* file) {
    std::array<char, 65536> buffer;
    std::size_t length = 0;
    while ((length = std::fread(buffer.data(), 1, buffer.size(), file)) > 0)
        if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, buffer.data(), length) != HTTP_STATUS_CONTINUE) return false;
    return std::ferror(file) == 0;
}

std::string pagesText(int pages) { return std::to_string(pages) + (pages == 1 ? " page" : " pages"); }

// The job's state as the server tells it, with its reason when it has one;
// state 0 when the server cannot be asked.
struct JobState {
    int state = 0;
    std::string reason;
};

// The first value of the text attribute `name` in `response`, or empty.
std::string firstText(ipp_t* response, const char* name, ipp_tag_t tag) {
    ipp_attribute_t* attribute = ippFindAttribute(response, name, tag);
    const char* text = attribute != nullptr ? ippGetString(attribute, 0, nullptr) : nullptr;
    return text != nullptr ? text : "";
}

JobState askJobState(int id) {
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const std::string uri = "ipp://localhost/jobs/" + std::to_string(id);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    static const char* const wanted[] = {"job-state", "job-printer-state-message", "job-state-reasons"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, wanted);
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    JobState answer;
    if (response == nullptr) return answer;
    if (ipp_attribute_t* state = ippFindAttribute(response, "job-state", IPP_TAG_ENUM))
        answer.state = ippGetInteger(state, 0);
    // The backend's last message says most; the reason keyword otherwise.
    answer.reason = firstText(response, "job-printer-state-message", IPP_TAG_TEXT);
    if (answer.reason.empty()) answer.reason = firstText(response, "job-state-reasons", IPP_TAG_KEYWORD);
    ippDelete(response);
    return answer;
}

}  // namespace

SubmittedJob submitPdfJob(const std::string& queue, const std::string& path, const std::string& title) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) return {0, "the drawn pages could not be read back"};

    SubmittedJob job;
    job.id = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.c_str(), title.c_str(), 0, nullptr);
    if (job.id == 0) return {0, cupsLastErrorString()};
    const bool sent =
        cupsStartDocument(CUPS_HTTP_DEFAULT, queue.c_str(), job.id, title.c_str(), CUPS_FORMAT_PDF, 1) ==
            HTTP_STATUS_CONTINUE &&
        sendDocument(file.get());
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.c_str()) == IPP_STATUS_OK && sent) return job;

    // A job left without its document would wait on the queue for ever.
    job.failure = cupsLastErrorString();
    cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.c_str(), job.id, 0);
    job.id = 0;
    return job;
}

std::string jobFateLine(const std::string& queue, int id, int pages, const std::string& printedWork) {
    std::string sent = pagesText(pages) + " sent to printer " + queue + " as job " + std::to_string(id);
    const JobState job = askJobState(id);
    const std::string because = job.reason.empty() ? "" : ": " + job.reason;
    switch (job.state) {
    case IPP_JSTATE_COMPLETED:
        return sent;
    case IPP_JSTATE_PENDING:
    case IPP_JSTATE_PROCESSING:
        return sent + " (not printed yet)";
    case IPP_JSTATE_HELD:
        return sent + " (held by the print server" + because + ")";
    case IPP_JSTATE_STOPPED:
        return "job " + std::to_string(id) + " on printer " + queue + " stopped" + because + " (" + printedWork +
               ", " + pagesText(pages) + ")";
    case IPP_JSTATE_CANCELED:
        return "job " + std::to_string(id) + " on printer " + queue + " was canceled (" + printedWork + ", " +
               pagesText(pages) + ")";
    case IPP_JSTATE_ABORTED:
        return "job " + std::to_string(id) + " on printer " + queue + " failed" + because + " (" + printedWork +
               ", " + pagesText(pages) + ")";
    default:
        return sent + " (the print server cannot say what became of it: " + cupsLastErrorString() + ")";
    }
}

std::string jobRefusedLine(const std::string& queue, const std::string& failure, const std::string& printedWork) {
    return printedWork + " not printed: printer " + queue + " did not take the job: " + failure;
}
