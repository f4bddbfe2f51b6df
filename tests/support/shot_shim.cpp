// Preloaded into brivona-replay (LD_PRELOAD) by the bad-input table, to put a shot's write where no
// real file system puts it on demand. Only writes to a shot's temporary file (.brivona-shot-XXXXXX)
// are touched; which way is told by BRIVONA_SHOT_SHIM:
//   nothing: the write takes no byte and says so by returning 0, as a device that accepts nothing
//     may; after three such writes the next fails with EIO, so that a writer that takes 0 for
//     progress ends too, by another message;
//   signal=N: the first write raises signal N, as a Ctrl+C or a kill that comes during the shot.

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using Write = ssize_t (*)(int, const void*, size_t);

bool isShotTemporary(int fd)
{
    char name[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = ::readlink(link.c_str(), name, sizeof name - 1);
    if (length <= 0) {
        return false;
    }
    name[length] = '\0';
    const char* base = std::strrchr(name, '/');
    return std::strncmp(base != nullptr ? base + 1 : name, ".brivona-shot-", 14) == 0;
}

int emptyWrites = 0;

} // namespace

extern "C" ssize_t write(int fd, const void* data, size_t size)
{
    static const auto real = reinterpret_cast<Write>(::dlsym(RTLD_NEXT, "write"));
    const char* mode = std::getenv("BRIVONA_SHOT_SHIM");
    if (mode != nullptr && size > 0 && isShotTemporary(fd)) {
        if (std::strcmp(mode, "nothing") == 0) {
            if (emptyWrites++ < 3) {
                return 0;
            }
            errno = EIO;
            return -1;
        }
        if (std::strncmp(mode, "signal=", 7) == 0) {
            std::raise(std::atoi(mode + 7));
        }
    }
    return real(fd, data, size);
}
