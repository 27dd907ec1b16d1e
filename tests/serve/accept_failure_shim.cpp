// A stand-in for accept4() preloaded into the server (LD_PRELOAD): the
// first calls fail with the errors QUILLMOOR_ACCEPT_FAILURES names, in turn
// ("ENFILE,ECONNABORTED"); every later call is the C library's own.
#include <dlfcn.h>
#include <sys/socket.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

int errorNamed(const std::string& name) {
    static const struct {
        const char* name;
        int number;
    } known[] = {{"ENFILE", ENFILE},   {"EMFILE", EMFILE},           {"ENOBUFS", ENOBUFS}, {"ENOMEM", ENOMEM},
                 {"ECONNABORTED", ECONNABORTED}, {"EPROTO", EPROTO}, {"EINVAL", EINVAL},   {"EBADF", EBADF}};
    for (const auto& error : known)
        if (name == error.name) return error.number;
    return EIO;
}

std::vector<int> failures() {
    std::vector<int> errors;
    const char* list = std::getenv("QUILLMOOR_ACCEPT_FAILURES");
    std::string rest = list != nullptr ? list : "";
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        errors.push_back(errorNamed(rest.substr(0, comma)));
        rest = comma == std::string::npos ? "" : rest.substr(comma + 1);
    }
    return errors;
}

std::atomic<std::size_t> calls{0};

}  // namespace

// The C library names the parameters with its reserved names.
extern "C" int accept4(int fd, sockaddr* address, socklen_t* length,  // NOLINT(readability-inconsistent-declaration-parameter-name)
                       int flags) {
    static const std::vector<int> errors = failures();
    const std::size_t call = calls++;
    if (call < errors.size()) {
        errno = errors[call];
        return -1;
    }
    using Accept4 = int (*)(int, sockaddr*, socklen_t*, int);
    static const auto real = reinterpret_cast<Accept4>(dlsym(RTLD_NEXT, "accept4"));
    return real(fd, address, length, flags);
}
