#include "app/command/command_outcome.h"

#include <string>

#include "app/command/table_request.h"
#include "app/run_plan.h"
#include "platform/output_file.h"
#include "platform/reader_language.h"
#include "platform/user_message.h"
#include "report/chart/chart_files.h"

namespace {

// A refusal told in one line, and its status.
int refused(int status, const std::string& message) {
    tellUser(message);
    return status;
}

}  // namespace

int commandOutcome(const std::function<int()>& command) {
    try {
        return command();
    } catch (const CommandFailure& failure) {
        return refused(failure.exitStatus, failure.message);
    } catch (const NoSuchState& unknown) {
        return refused(exitStatus::usage, "--state " + unknown.code + ": " + translated("no such state in STATES.DAT"));
    } catch (const OutputFailure& failure) {
        return refused(failure.cannotCreate ? exitStatus::cannotCreate : exitStatus::ioError, failure.message);
    } catch (const ChartError& error) {
        return refused(exitStatus::cannotCreate, filledIn(translated("the chart cannot be drawn: {1}"), {error.what()}));
    }
}
