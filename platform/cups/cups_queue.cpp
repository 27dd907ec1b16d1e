#include "platform/cups/cups_queue.h"

#include <cups/cups.h>

#include <string_view>

#include "platform/device_error.h"

namespace {

// The server's printer-state value of a stopped queue (IPP_PSTATE_STOPPED).
constexpr std::string_view stoppedState = "5";

// The destination the server knows by `name` and `instance` (each may be
// empty: the default destination), or nullptr.
cups_dest_t* namedDestination(const std::string& name, const std::string& instance) {
    return cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.empty() ? nullptr : name.c_str(),
                            instance.empty() ? nullptr : instance.c_str());
}

std::string_view option(const cups_dest_t& destination, const char* name) {
    const char* value = cupsGetOption(name, destination.num_options, destination.options);
    return value != nullptr ? value : "";
}

}  // namespace

std::string findReadyQueue(const std::string& setting) {
    const std::size_t slash = setting.find('/');
    const std::string name = setting.substr(0, slash);
    const std::string instance = slash == std::string::npos ? "" : setting.substr(slash + 1);

    cups_dest_t* destination = namedDestination(name, instance);
    if (destination == nullptr) throw DeviceError{printerOffLine, {}};
    // A stopped queue would keep the job waiting unseen; one that refuses
    // jobs would refuse it. Both are a printer that is not on line, and the
    // user's retry asks the server again.
    const bool ready = option(*destination, "printer-state") != stoppedState &&
                       option(*destination, "printer-is-accepting-jobs") != "false";
    std::string queue = destination->name;
    cupsFreeDests(1, destination);
    if (!ready) throw DeviceError{printerOffLine, {}};
    return queue;
}

bool cupsHasDefaultDestination() {
    cups_dest_t* destination = namedDestination({}, {});
    if (destination == nullptr) return false;
    cupsFreeDests(1, destination);
    return true;
}
