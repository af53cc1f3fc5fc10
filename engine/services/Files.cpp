/*
 * Whole-file access over POSIX calls, with failures turned into results and log lines. The logged
 * reads share ReadLogged, which goes through TryRead to ReadRegular and its file-type and size
 * checks. Plain writes go through WritePlain and truncate the target in place, while both Replace
 * overloads go through ReplaceAtomically, which builds a hidden temporary beside the target and
 * renames it over. RemoveStaleTemporaries relies on the naming scheme used there, so the two must
 * change together. The helpers hand error causes on through errno, so the text has to be taken
 * before another call overwrites it.
 */
#include "engine/services/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::string Reason() { return std::strerror(errno); }

// The wording continues a sentence: ReadLogged puts the path and a colon in front of it. The last
// line catches whatever type the tests above did not recognise.
std::string Describe(mode_t mode) {
    if (S_ISDIR(mode)) return "is a folder, not a file";
    if (S_ISFIFO(mode)) return "is a pipe, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file";
    if (S_ISSOCK(mode)) return "is a socket, not a file";
    return "is not a regular file";
}

FileRead Fault(ReadFault fault, std::string reason) {
    FileRead read;
    read.fault = fault;
    read.reason = std::move(reason);
    return read;
}

std::string TooLarge(std::uintmax_t maxBytes) { return "is larger than " + std::to_string(maxBytes) + " bytes"; }

FileRead ReadRegular(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    // Looked at before it is opened: opening a FIFO for reading waits for a writer, and opening a device may do
    // something. The open itself does not block either, and the open file is checked again in case it was swapped.
    struct stat st {};
    // ENOTDIR means that a parent in the path is itself a file, so nothing can exist below it and
    // the path counts as missing.
    if (::stat(path.c_str(), &st) != 0)
        return Fault(errno == ENOENT || errno == ENOTDIR ? ReadFault::MISSING : ReadFault::UNREADABLE, Reason());
    if (!S_ISREG(st.st_mode)) return Fault(ReadFault::NOT_A_FILE, Describe(st.st_mode));
    // A file of exactly maxBytes is accepted, here and in the read loop below.
    if (std::uintmax_t(st.st_size) > maxBytes) return Fault(ReadFault::TOO_LARGE, TooLarge(maxBytes));
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // The file can vanish between stat and open, so ENOENT is still reported as missing rather
    // than unreadable.
    if (fd < 0) return Fault(errno == ENOENT ? ReadFault::MISSING : ReadFault::UNREADABLE, Reason());
    FileRead read;
    // From here on faults are stored in read instead of returned, so that each path reaches the
    // close below.
    if (::fstat(fd, &st) != 0) {
        read = Fault(ReadFault::UNREADABLE, Reason());
    } else if (!S_ISREG(st.st_mode)) {
        read = Fault(ReadFault::NOT_A_FILE, Describe(st.st_mode));
    } else {
        // The size is just a hint for the allocation. It is capped because the file may have grown
        // since the first check, and the loop reads to end of file whatever size was reported.
        read.data.reserve(std::size_t(std::min<std::uintmax_t>(std::uintmax_t(st.st_size), maxBytes)));
        char buffer[64 * 1024];
        for (;;) {
            ssize_t n = ::read(fd, buffer, sizeof buffer);
            // A signal interrupted the call before it read anything, so the same read is tried
            // again.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                read = Fault(ReadFault::UNREADABLE, Reason());
                break;
            }
            if (n == 0) break;
            // The file may grow while it is read.
            if (read.data.size() + std::size_t(n) > maxBytes) {
                // Assigning a fresh fault also drops the bytes gathered so far, so a caller does
                // not get a partial file.
                read = Fault(ReadFault::TOO_LARGE, TooLarge(maxBytes));
                break;
            }
            read.data.append(buffer, std::size_t(n));
        }
    }
    ::close(fd);
    return read;
}

std::optional<std::string> ReadLogged(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    FileRead read = Files::TryRead(path, maxBytes);
    if (!read) {
        Log::Error("Cannot read " + path.string() + ": " + read.reason);
        return std::nullopt;
    }
    // A member is not moved out implicitly on return; without the move the whole file would be
    // copied.
    return std::move(read.data);
}

// One write may accept fewer bytes than asked: if 60 of 100 go through, the loop comes back for
// the other 40. On failure errno is left as write set it, for the caller's log line. A size of
// zero succeeds without a call.
bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= size_t(n);
    }
    return true;
}

// The old contents are gone once the open succeeds, so a failure after that leaves an empty or
// partial file.
bool WritePlain(const std::filesystem::path& path, const char* data, size_t size) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Cannot open " + path.string() + " for writing: " + Reason());
        return false;
    }
    bool ok = WriteAll(fd, data, size);
    if (!ok) Log::Error("Cannot write " + path.string() + ": " + Reason());
    // Some file systems report a failed write as late as close, so its result counts too. When the
    // write had already failed, that first error is the one logged.
    if (::close(fd) != 0 && ok) {
        Log::Error("Cannot write " + path.string() + ": " + Reason());
        ok = false;
    }
    return ok;
}

// The order is the guarantee: write, fsync, close, rename. Renaming before the data is on disk
// could leave the target's name on an incomplete file after a power cut. Until the rename, the
// target itself is not touched.
bool ReplaceAtomically(const std::filesystem::path& path, const char* data, size_t size) {
    std::filesystem::path folder = path.parent_path();
    // A bare file name has an empty parent, which could not be opened for the folder sync below.
    if (folder.empty()) folder = ".";
    // Hidden, next to the target (rename is only atomic within one file system).
    std::string name = ".";
    name += path.filename().string();
    name += ".tmp-XXXXXX";
    std::string temp = (folder / name).string();
    // mkostemp overwrites the six X characters in place, so temp holds the real name afterwards,
    // for the unlink and the rename.
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        Log::Error("Cannot replace " + path.string() + ": cannot create a temporary file: " + Reason());
        return false;
    }
    auto fail = [&](const char* step) {
        // Logged before the clean-up, because close and unlink may change errno.
        Log::Error("Cannot replace " + path.string() + ": " + step + ": " + Reason());
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return false;
    };
    // mkstemp makes the file private; data files are not secrets, so give them the usual mode.
    ::fchmod(fd, 0644);
    if (!WriteAll(fd, data, size)) return fail("write");
    if (::fsync(fd) != 0) return fail("fsync");
    int closed = ::close(fd);
    // Marks the descriptor as closed even if close reported an error. Otherwise fail would close
    // the number again, and by then it could belong to another file.
    fd = -1;
    if (closed != 0) return fail("close");
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail("rename");
    // Sync the folder too, or the rename itself may not survive a power cut.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    // The new contents are already in place after the rename, so the folder sync does not affect
    // the result.
    return true;
}

}  // namespace

FileRead Files::TryRead(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    try {
        return ReadRegular(path, maxBytes);
    } catch (const std::exception& e) {
        // Only allocation can throw here; a read must never end the caller's loop.
        return Fault(ReadFault::UNREADABLE, e.what());
    }
}

std::optional<std::string> Files::ReadText(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    try {
        return ReadLogged(path, maxBytes);
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<std::vector<std::uint8_t>> Files::ReadBytes(const std::filesystem::path& path,
                                                          std::uintmax_t maxBytes) {
    // ReadLogged's own logging and this copy can still throw on allocation, beyond what TryRead
    // catches. The text and the vector exist side by side for a moment, so the peak is twice the
    // file size.
    try {
        auto text = ReadLogged(path, maxBytes);
        if (!text) return std::nullopt;
        return std::vector<std::uint8_t>(text->begin(), text->end());
    } catch (...) {
        return std::nullopt;
    }
}

bool Files::WriteText(const std::filesystem::path& path, std::string_view text) {
    return WritePlain(path, text.data(), text.size());
}

bool Files::WriteBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    return WritePlain(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool Files::Replace(const std::filesystem::path& path, std::string_view data) {
    return ReplaceAtomically(path, data.data(), data.size());
}

bool Files::Replace(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    return ReplaceAtomically(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

int Files::RemoveStaleTemporaries(const std::filesystem::path& path) {
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    // The names ReplaceAtomically makes: "." + file name + ".tmp-" + six characters from mkostemp.
    const std::string prefix = "." + path.filename().string() + ".tmp-";
    int removed = 0;
    std::error_code ec;
    // A folder that cannot be opened sets ec, so the loop does not run and the result is 0. An
    // error while stepping ends the scan with the count so far.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The exact length keeps unrelated names out: for save.dat the prefix .save.dat.tmp- has
        // 14 characters, so just names of 20 characters match.
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
        std::error_code removeError;
        if (std::filesystem::remove(it->path(), removeError)) ++removed;
        else if (removeError) Log::Warning("Cannot remove the stale temporary file " + it->path().string() + ": " +
                                           removeError.message());
    }
    return removed;
}

bool Files::Exists(const std::filesystem::path& path) {
    std::error_code ec;
    // True for folders and other types as well, so a read may still refuse the path. An error
    // while looking counts as not existing.
    return std::filesystem::exists(path, ec);
}

bool Files::Delete(const std::filesystem::path& path) {
    std::error_code ec;
    // Removing a missing file returns false without setting ec, which is why ec is tested and not
    // the return value.
    std::filesystem::remove(path, ec);
    if (ec) {
        Log::Error("Cannot delete " + path.string() + ": " + ec.message());
        return false;
    }
    return true;
}

}  // namespace engine
