#include "app/command/command_line.h"

#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include "app/command/table_command.h"
#include "platform/exit_status.h"

int runCommandLine(int argc, char** argv, const CommandEnvironment& environment) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const ParsedArguments parsed = parseArguments(arguments, environment);
    if (const auto* help = std::get_if<HelpText>(&parsed)) {
        std::fputs(help->text.c_str(), stdout);
        return exitStatus::success;
    }
    if (const auto* usage = std::get_if<UsageError>(&parsed)) {
        std::fputs(usage->text.c_str(), stderr);
        return exitStatus::usage;
    }
    if (const auto* serve = std::get_if<ServeRequest>(&parsed)) return environment.serve(*serve);
    return runTableCommand(std::get<TableRequest>(parsed));
}
