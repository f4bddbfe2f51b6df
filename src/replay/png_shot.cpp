#include "replay/png_shot.h"

#include "replay/message_text.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <new>
#include <optional>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace replay {
namespace {

// An SDL stream that collects what is written to it in memory, so that the PNG is encoded whole
// before any byte reaches the file, and every write to the file can be checked here.
struct MemoryStream {
    static std::size_t write(SDL_RWops* stream, const void* data, std::size_t size, std::size_t count)
    {
        auto& bytes = *static_cast<std::vector<std::uint8_t>*>(stream->hidden.unknown.data1);
        try {
            const auto* begin = static_cast<const std::uint8_t*>(data);
            bytes.insert(bytes.end(), begin, begin + size * count);
        } catch (const std::bad_alloc&) {
            SDL_SetError("out of memory");
            return 0;
        }
        return count;
    }
    static Sint64 size(SDL_RWops* stream)
    {
        return static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(stream->hidden.unknown.data1)->size());
    }
    static Sint64 seek(SDL_RWops* stream, Sint64 offset, int whence)
    {
        // Only telling where the end is: the encoder writes straight through.
        return offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END) ? size(stream) : -1;
    }
    static std::size_t read(SDL_RWops*, void*, std::size_t, std::size_t) { return 0; }
    static int close(SDL_RWops* stream)
    {
        SDL_FreeRW(stream);
        return 0;
    }
};

std::string encode(const platform::Framebuffer& frame, std::vector<std::uint8_t>& png)
{
    // SDL wants writable pixels; it gets a copy, never a pointer into the game's framebuffer.
    const auto count = static_cast<std::size_t>(frame.width()) * static_cast<std::size_t>(frame.height());
    std::vector<std::uint32_t> pixels(frame.data(), frame.data() + count);
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), frame.width(), frame.height(), 32, frame.pitchBytes(),
                                           SDL_PIXELFORMAT_ARGB8888),
        &SDL_FreeSurface);
    if (!surface) {
        return std::string("cannot make a surface: ") + SDL_GetError();
    }
    SDL_RWops* stream = SDL_AllocRW();
    if (stream == nullptr) {
        return std::string("cannot make a stream: ") + SDL_GetError();
    }
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &png;
    stream->size = &MemoryStream::size;
    stream->seek = &MemoryStream::seek;
    stream->read = &MemoryStream::read;
    stream->write = &MemoryStream::write;
    stream->close = &MemoryStream::close;
    SDL_ClearError();
    if (IMG_SavePNG_RW(surface.get(), stream, 1) != 0 || png.empty()) {
        const std::string reason = SDL_GetError();
        return reason.empty() ? "the PNG could not be encoded" : reason;
    }
    return {};
}

std::string systemError(const char* when)
{
    return std::string(when) + std::strerror(errno);
}

// The temporary file of the shot being written, for removeUnfinishedShot(). It is set and
// cleared only while the signals that end a replay are blocked, so a handler of one of them sees
// either no name or the name of a file that exists.
std::atomic<const char*> unfinishedShot{nullptr};
static_assert(std::atomic<const char*>::is_always_lock_free, "read from a signal handler");

class EndingSignalsBlocked {
public:
    EndingSignalsBlocked()
    {
        sigset_t ending;
        sigemptyset(&ending);
        for (const int signal : kShotEndingSignals) {
            sigaddset(&ending, signal);
        }
        pthread_sigmask(SIG_BLOCK, &ending, &before_);
    }
    ~EndingSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
    EndingSignalsBlocked(const EndingSignalsBlocked&) = delete;
    EndingSignalsBlocked& operator=(const EndingSignalsBlocked&) = delete;

private:
    sigset_t before_{};
};

// Writes all of `bytes` to the open `fd`, checking every write and the close (a file system may
// report a failed write only then). Closes `fd` in any case.
std::string writeAndClose(int fd, const std::vector<std::uint8_t>& bytes)
{
    std::string error;
    for (std::size_t done = 0; done < bytes.size() && error.empty();) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written > 0) {
            done += static_cast<std::size_t>(written);
        } else if (written == 0) {
            // Not an error the system names, but a file that takes nothing would take nothing
            // for ever.
            error = "a write to the file took no bytes";
        } else if (errno != EINTR) {
            error = systemError("");
        }
    }
    if (::close(fd) != 0 && error.empty()) {
        error = systemError("on closing: ");
    }
    return error;
}

// How many symbolic links a name may lead through, as for the system's own look-ups (Linux's
// MAXSYMLINKS): past that, or in a loop, the name leads nowhere.
constexpr int kMaxLinks = 40;

// The file a write to `file` would reach: `file` itself, or the end of the chain of symbolic
// links it starts (which need not exist yet: a dangling link names the file to make). Nothing
// (errno ELOOP) for a loop or a chain of more than kMaxLinks links.
std::optional<std::string> followLinks(std::string file)
{
    for (int hops = 0;; ++hops) {
        struct stat info {};
        if (::lstat(file.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return file;
        }
        if (hops == kMaxLinks) {
            errno = ELOOP;
            return std::nullopt;
        }
        std::vector<char> target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
        const ssize_t length = ::readlink(file.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) {
            return file; // changed under us: let the write report what it finds
        }
        const std::string link(target.data(), static_cast<std::size_t>(length));
        const std::size_t slash = file.rfind('/');
        if (link.front() == '/' || slash == std::string::npos) {
            file = link;
        } else {
            file.resize(slash + 1);
            file += link;
        }
    }
}

// Writes the PNG to a new file beside the one it replaces and renames it into place, so that a
// failed write (a full disk, a file-size limit) leaves the old file as it was and no half-written
// PNG anywhere. A symbolic link is kept: its target is replaced. A file that is not a regular one
// (a device such as /dev/full, a pipe) is written straight, as there is nothing to rename onto.
std::string writeFile(const std::string& file, const std::vector<std::uint8_t>& bytes)
{
    const std::optional<std::string> found = followLinks(file);
    if (!found) {
        return systemError("");
    }
    const std::string& target = *found;
    struct stat info {};
    const bool exists = ::stat(target.c_str(), &info) == 0;
    if (!exists && errno != ENOENT) {
        return systemError(""); // a name that leads nowhere (a loop of directories), or is out of reach
    }
    if (exists && !S_ISREG(info.st_mode)) {
        const int fd = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        return fd < 0 ? systemError("") : writeAndClose(fd, bytes);
    }
    const std::size_t slash = target.rfind('/');
    const std::string directory = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    std::string temporary = directory + ".brivona-shot-XXXXXX";
    int fd = -1;
    int reason = 0;
    {
        const EndingSignalsBlocked blocked;
        fd = ::mkostemp(temporary.data(), O_CLOEXEC);
        reason = errno;
        if (fd >= 0) {
            unfinishedShot = temporary.c_str();
        }
    }
    if (fd < 0) {
        // A file that is there, yet whose new version cannot be made beside it (/proc/self/status):
        // the reason is the directory's, not the file's.
        const std::string where =
            exists ? "cannot make its new file in " + quotedForMessage(directory.empty() ? "." : directory) + ": " : "";
        return where + std::strerror(reason);
    }
    // The new file gets the old one's permissions, or those a newly made file would get.
    mode_t mode = info.st_mode & 07777;
    if (!exists) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    std::string error = ::fchmod(fd, mode) == 0 ? std::string() : systemError("");
    if (error.empty()) {
        error = writeAndClose(fd, bytes);
    } else {
        ::close(fd);
    }
    const EndingSignalsBlocked blocked;
    if (error.empty() && ::rename(temporary.c_str(), target.c_str()) != 0) {
        error = systemError("");
    }
    if (!error.empty()) {
        ::unlink(temporary.c_str());
    }
    unfinishedShot = nullptr;
    return error;
}

} // namespace

std::string writePng(const platform::Framebuffer& frame, const std::string& file)
{
    std::vector<std::uint8_t> png;
    if (std::string error = encode(frame, png); !error.empty()) {
        return error;
    }
    return writeFile(file, png);
}

void removeUnfinishedShot()
{
    if (const char* temporary = unfinishedShot.load(); temporary != nullptr) {
        ::unlink(temporary);
    }
}

} // namespace replay
