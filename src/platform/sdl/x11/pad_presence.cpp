/*
 * Tells whether a game pad may be plugged in from the key capabilities sysfs lists for input
 * devices, and keeps that answer until inotify reports a change. The constructor sets up the
 * watch; mayBePresent() empties it and has onePresent() scan sysfs on the first call or after an
 * event. Without a watch, or when sysfs cannot be opened, the answer is true. The object owns the
 * inotify descriptor.
 */
#include "platform/sdl/x11/pad_presence.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <linux/input-event-codes.h>
#include <sys/inotify.h>
#include <unistd.h>
#include <vector>

namespace platform::sdl {
namespace {

constexpr unsigned kBitsPerWord = sizeof(long) * CHAR_BIT; // the kernel's long, as it prints them

bool hasAnyKey(const std::vector<unsigned long>& words, unsigned first, unsigned last)
{
    for (unsigned key = first; key <= last; ++key) {
        const std::size_t word = key / kBitsPerWord;
        // A key past the last word counts as not set. With 64-bit words BTN_JOYSTICK (288) is bit
        // 32 of word 4.
        if (word < words.size() && (words[word] >> (key % kBitsPerWord) & 1UL) != 0) {
            return true;
        }
    }
    return false;
}

bool isDirectory(const std::string& path)
{
    DIR* dir = opendir(path.c_str());
    if (dir == nullptr) {
        return false;
    }
    closedir(dir);
    return true;
}

} // namespace

bool keysLookLikeAPad(std::string_view keyBits)
{
    // Lowest word last: read the words, then turn them round.
    std::vector<unsigned long> words;
    std::size_t at = 0;
    while (at < keyBits.size()) {
        // With no separator left the search gives npos; capped to the size, end + 1 ends the loop
        // instead of wrapping to 0.
        const std::size_t end = std::min(keyBits.find_first_of(" \n", at), keyBits.size());
        if (end > at) {
            const std::string word(keyBits.substr(at, end - at));
            char* rest = nullptr;
            // strtoul() tells of an overflow through errno but never clears it.
            errno = 0;
            const unsigned long value = std::strtoul(word.c_str(), &rest, 16);
            if (errno != 0 || rest == nullptr || *rest != '\0') {
                return false;
            }
            words.push_back(value);
        }
        at = end + 1;
    }
    // Now words[0] holds the lowest keys, as hasAnyKey() counts them.
    std::reverse(words.begin(), words.end());
    return hasAnyKey(words, BTN_JOYSTICK, BTN_THUMBR) || hasAnyKey(words, BTN_TRIGGER_HAPPY, BTN_TRIGGER_HAPPY40);
}

PadPresence::PadPresence(std::string devices, std::string sysfs)
    : devices_(std::move(devices)), sysfs_(std::move(sysfs))
{
    if (!isDirectory(sysfs_)) {
        return; // nothing to tell a pad by
    }
    watch_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch_ < 0) {
        return;
    }
    // A system with no input device yet may have no /dev/input: its parent tells when it comes.
    const std::string parent = devices_.substr(0, devices_.find_last_of('/'));
    if (inotify_add_watch(watch_, parent.empty() ? "/" : parent.c_str(), IN_CREATE | IN_MOVED_TO) < 0) {
        close(watch_);
        watch_ = -1;
        return;
    }
    watchDevices();
}

PadPresence::~PadPresence()
{
    if (watch_ >= 0) {
        close(watch_);
    }
}

void PadPresence::watchDevices()
{
    // Fails while the directory does not exist; mayBePresent() tries again after the parent's next
    // event.
    watchingDevices_ = inotify_add_watch(watch_, devices_.c_str(), IN_CREATE | IN_MOVED_TO | IN_ATTRIB) >= 0;
}

bool PadPresence::mayBePresent()
{
    if (watch_ < 0) {
        return true;
    }
    // Anything new: look again. A device's sysfs entry comes before its node, and its node's
    // permissions (IN_ATTRIB) after it.
    alignas(inotify_event) char events[4096];
    bool changed = false;
    // Only the arrival of events matters, not what they say. The descriptor does not block, so an
    // empty queue ends the loop.
    while (read(watch_, events, sizeof events) > 0) {
        changed = true;
    }
    // Before the scan, so that a device arriving during it leaves an event for the next call.
    if (changed && !watchingDevices_) {
        watchDevices();
    }
    if (!known_ || changed) {
        known_ = onePresent();
    }
    return *known_;
}

bool PadPresence::onePresent() const
{
    DIR* dir = opendir(sysfs_.c_str());
    if (dir == nullptr) {
        return true;
    }
    bool found = false;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.starts_with("js")) {
            found = true; // the joystick driver's own node
            break;
        }
        if (!name.starts_with("event")) {
            continue;
        }
        std::ifstream keys(sysfs_ + "/" + name + "/device/capabilities/key");
        std::string bits;
        // A key file that cannot be read counts as no pad, and the scan goes on.
        if (keys && std::getline(keys, bits) && keysLookLikeAPad(bits)) {
            found = true;
            break;
        }
    }
    closedir(dir);
    return found;
}

} // namespace platform::sdl
