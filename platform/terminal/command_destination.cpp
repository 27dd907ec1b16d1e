#include "platform/terminal/command_destination.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <thread>
#include <vector>

#include "platform/device_error.h"
#include "platform/terminal/descriptor_writer.h"
#include "platform/terminal/end_signal.h"
#include "platform/terminal/printer_error_numbers.h"
#include "platform/terminal/terminal_session.h"

namespace {

// How long finishing a job waits for the command to take in the end of its
// input and exit; a command still running after that is left to finish alone.
constexpr std::chrono::milliseconds commandEndLimit{5000};

// Characters that only the shell understands.
constexpr std::string_view shellSyntax = "|&;<>()$`\\\"'*?[#~\n";

std::vector<std::string> splitOnBlanks(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : text) {
        if (c == ' ' || c == '\t') {
            if (!word.empty()) words.push_back(std::move(word));
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

std::vector<std::string> commandArguments(const std::string& command) {
    if (command.find_first_of(shellSyntax) != std::string::npos) return {"/bin/sh", "-c", command};
    return splitOnBlanks(command);
}

// Commands whose input was closed while they still ran, each reaped as it
// ends by the SIGCHLD handler below (waitpid is safe in a handler, and the
// slots are lock-free atomics); a slot holds a process number or 0. More
// unfinished commands than slots are waited for at once instead.
constexpr std::size_t unfinishedSlots = 32;
std::array<std::atomic<pid_t>, unfinishedSlots> unfinishedCommands{};

void reapUnfinishedCommands() {
    for (std::atomic<pid_t>& slot : unfinishedCommands) {
        pid_t pid = slot.load();
        // 0: still running; the process number or -1 (reaped already): gone.
        if (pid > 0 && ::waitpid(pid, nullptr, WNOHANG) != 0) slot.compare_exchange_strong(pid, 0);
    }
}

extern "C" void reapOnChildEnd(int) {
    const int savedErrno = errno;
    reapUnfinishedCommands();
    errno = savedErrno;
}

// Installed with the first command. SA_RESTART keeps the program's other
// calls going; a wait for a key or a printer polls and simply looks again.
void reapCommandsAsTheyEnd() {
    static bool installed = false;
    if (installed) return;
    struct sigaction action = {};
    action.sa_handler = reapOnChildEnd;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_NOCLDSTOP;
    installed = sigaction(SIGCHLD, &action, nullptr) == 0;
}

void keepUntilItEnds(pid_t pid) {
    for (std::atomic<pid_t>& slot : unfinishedCommands) {
        pid_t empty = 0;
        if (slot.compare_exchange_strong(empty, pid)) {
            reapUnfinishedCommands();  // it may have ended just before
            return;
        }
    }
    ::waitpid(pid, nullptr, 0);
}

class CommandDestination final : public PrinterDestination {
public:
    CommandDestination(pid_t pid, int input) : pid_(pid), input_(input) {}
    ~CommandDestination() override { close(); }
    CommandDestination(const CommandDestination&) = delete;
    CommandDestination& operator=(const CommandDestination&) = delete;

    void write(std::string_view bytes) override {
        // A command that has exited, even after taking every byte so far,
        // is no longer there to print; the retry starts the command again,
        // which gets the whole of the bytes as the start of its job.
        if (commandHasEnded()) throw DestinationFailure{{printerOffLine, {}}, 0, false};
        const WriteOutcome outcome = writeAllWaiting(input_, bytes, printerNoProgressLimit);
        if (outcome.error == 0) return;
        // A command that only took nothing for the limit still holds the
        // job: the retry goes on with it from the first byte it lacks, so a
        // spooler never gets the job twice.
        const bool stillRunning = !commandHasEnded();
        throw DestinationFailure{{printerErrorNumberForWrite(outcome.error, false), {}},
                                 stillRunning ? outcome.written : 0, stillRunning};
    }

    void finish() override {
        if (input_ < 0) return;
        closeInput();
        const auto deadline = std::chrono::steady_clock::now() + commandEndLimit;
        while (!commandHasEnded() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        keepIfRunning();
    }

    void close() override {
        if (input_ < 0) return;
        closeInput();
        keepIfRunning();
    }

private:
    void closeInput() {
        ::close(input_);  // the command sees the end of its input
        input_ = -1;
    }

    // A command still running is reaped when it ends, and waited for
    // before the program exits.
    void keepIfRunning() {
        if (!commandHasEnded()) keepUntilItEnds(pid_);
        ended_ = true;
    }

    bool commandHasEnded() {
        if (!ended_ && ::waitpid(pid_, nullptr, WNOHANG) == pid_) ended_ = true;
        return ended_;
    }

    pid_t pid_;
    int input_;
    bool ended_ = false;
};

void closeAll(std::initializer_list<int> fds) {
    for (const int fd : fds)
        if (fd >= 0) ::close(fd);
}

}  // namespace

std::unique_ptr<PrinterDestination> openCommandDestination(const std::string& command) {
    reapCommandsAsTheyEnd();
    std::vector<std::string> arguments = commandArguments(command);
    if (arguments.empty()) throw DeviceError{printerOffLine, {}};
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    int input[2] = {-1, -1};
    int startFailure[2] = {-1, -1};  // carries the errno of a failed exec
    if (::pipe2(input, O_CLOEXEC) != 0) throw DeviceError{printerErrorNumberForOpen(errno), {}};
    if (::pipe2(startFailure, O_CLOEXEC) != 0) {
        const int error = errno;
        closeAll({input[0], input[1]});
        throw DeviceError{printerErrorNumberForOpen(error), {}};
    }
    const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    const pid_t pid = ::fork();
    if (pid < 0) {
        const int error = errno;
        closeAll({input[0], input[1], startFailure[0], startFailure[1], devNull});
        throw DeviceError{printerErrorNumberForOpen(error), {}};
    }
    if (pid == 0) {
        // The child: only calls that are safe between fork and exec.
        ::dup2(input[0], STDIN_FILENO);
        if (devNull >= 0) {
            ::dup2(devNull, STDOUT_FILENO);
            ::dup2(devNull, STDERR_FILENO);
        }
        // A session of its own: no controlling terminal, no signals typed
        // at this program's terminal.
        ::setsid();
        restoreSignalsTurnedIntoErrors();
        ::execvp(argv[0], argv.data());
        const int error = errno;
        [[maybe_unused]] const ssize_t reported = ::write(startFailure[1], &error, sizeof error);
        ::_exit(127);
    }
    closeAll({input[0], startFailure[1], devNull});

    int error = 0;
    ssize_t got = 0;
    do {
        got = ::read(startFailure[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    ::close(startFailure[0]);
    if (got == static_cast<ssize_t>(sizeof error)) {
        ::waitpid(pid, nullptr, 0);
        ::close(input[1]);
        throw DeviceError{printerErrorNumberForOpen(error), {}};
    }
    ::fcntl(input[1], F_SETFL, O_NONBLOCK);
    return std::make_unique<CommandDestination>(pid, input[1]);
}

int unfinishedPrinterCommands() {
    reapUnfinishedCommands();
    return static_cast<int>(std::count_if(unfinishedCommands.begin(), unfinishedCommands.end(),
                                          [](const std::atomic<pid_t>& slot) { return slot.load() > 0; }));
}

void waitForPrinterCommands(const std::function<void()>& note) {
    if (unfinishedPrinterCommands() == 0) return;
    note();
    // A signal that arrives meanwhile ends the wait (where it does not end
    // the program at once).
    const int signalBefore = endSignalReceived();
    while (unfinishedPrinterCommands() > 0 && endSignalReceived() == signalBefore)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
}
