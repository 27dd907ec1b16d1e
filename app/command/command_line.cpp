#include "app/command/command_line.h"

#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include "app/command/command_hooks.h"
#include "app/command/places_command.h"
#include "app/command/table_command.h"
#include "platform/device_error.h"
#include "platform/exit_status.h"
#include "platform/user_message.h"
#include "session/session.h"

int runCommandLine(int argc, char** argv, const CommandEnvironment& environment) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    ParsedArguments parsed;
    try {
        parsed = parseArguments(arguments, environment);
    } catch (const DeviceError& error) {
        // The states file, whose postal codes a town of --place may use.
        tellUser(commandMessageOf(SessionState{}, error));
        return exitStatus::noInput;
    }
    if (const auto* help = std::get_if<HelpText>(&parsed)) {
        std::fputs(help->text.c_str(), stdout);
        return exitStatus::success;
    }
    if (const auto* usage = std::get_if<UsageError>(&parsed)) {
        std::fputs(usage->text.c_str(), stderr);
        return exitStatus::usage;
    }
    if (const auto* places = std::get_if<PlacesRequest>(&parsed)) return runPlacesCommand(*places, environment.places);
    if (const auto* serve = std::get_if<ServeRequest>(&parsed)) return environment.serve(*serve);
    return runTableCommand(std::get<TableRequest>(parsed));
}
