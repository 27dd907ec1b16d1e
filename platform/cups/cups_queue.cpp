#include "platform/cups/cups_queue.h"

#include "platform/device_error.h"

namespace {

// ": MESSAGE", or nothing for an empty message.
std::string saying(const std::string& message) { return message.empty() ? "" : ": " + message; }

// "queue NAME", or "the default queue" when no name is known.
std::string queueWords(const std::string& name) { return name.empty() ? "the default queue" : "queue " + name; }

}  // namespace

std::string findReadyQueue(PrintServer& server, const std::string& setting) {
    const std::string name = setting.substr(0, setting.find('/'));
    const QueueStatus status = server.queue(name);
    // A stopped queue would keep the job waiting unseen; one that refuses
    // jobs would refuse it. Both are a printer that is not on line, and the
    // user's retry asks the server again.
    if (status.condition != QueueCondition::ready)
        throw DeviceError{printerOffLine, {}, queueNotReadyReason(status, name)};
    return status.name;
}

bool hasDefaultQueue(PrintServer& server) {
    switch (server.queue({}).condition) {
    case QueueCondition::ready:
    case QueueCondition::stopped:
    case QueueCondition::refusing:
        return true;
    default:
        return false;
    }
}

std::string queueNotReadyReason(const QueueStatus& status, const std::string& name) {
    const std::string queue = status.name.empty() ? name : status.name;
    switch (status.condition) {
    case QueueCondition::ready:
        return {};
    case QueueCondition::noServer:
        return "No print server answers" + (status.message.empty() ? "" : " at " + status.message);
    case QueueCondition::missing:
        return queue.empty() ? "The print server has no default queue" : "The print server has no queue " + queue;
    case QueueCondition::noDefault:
        return "The print server has no default queue";
    case QueueCondition::stopped:
        return "Queue " + queue + " is stopped" + saying(status.message);
    case QueueCondition::refusing:
        return "Queue " + queue + " is refusing jobs" + saying(status.message);
    case QueueCondition::failed:
        return "The print server did not tell of " + queueWords(queue) + saying(status.message);
    }
    return {};
}
