#include "engine/services/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::string Reason() { return std::strerror(errno); }

template <class Container>
std::optional<Container> ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Cannot open " + path.string() + " for reading");
        return std::nullopt;
    }
    Container data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        Log::Error("Cannot read " + path.string());
        return std::nullopt;
    }
    return data;
}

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

bool WritePlain(const std::filesystem::path& path, const char* data, size_t size) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Cannot open " + path.string() + " for writing: " + Reason());
        return false;
    }
    bool ok = WriteAll(fd, data, size);
    if (!ok) Log::Error("Cannot write " + path.string() + ": " + Reason());
    if (::close(fd) != 0 && ok) {
        Log::Error("Cannot write " + path.string() + ": " + Reason());
        ok = false;
    }
    return ok;
}

bool ReplaceAtomically(const std::filesystem::path& path, const char* data, size_t size) {
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    // Hidden, next to the target (rename is only atomic within one file system).
    std::string name = ".";
    name += path.filename().string();
    name += ".tmp-XXXXXX";
    std::string temp = (folder / name).string();
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        Log::Error("Cannot replace " + path.string() + ": cannot create a temporary file: " + Reason());
        return false;
    }
    auto fail = [&](const char* step) {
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
    fd = -1;
    if (closed != 0) return fail("close");
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail("rename");
    // Sync the folder too, or the rename itself may not survive a power cut.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace

std::optional<std::string> Files::ReadText(const std::filesystem::path& path) { return ReadAll<std::string>(path); }

std::optional<std::vector<std::uint8_t>> Files::ReadBytes(const std::filesystem::path& path) {
    return ReadAll<std::vector<std::uint8_t>>(path);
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

bool Files::Exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

bool Files::Delete(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    if (ec) {
        Log::Error("Cannot delete " + path.string() + ": " + ec.message());
        return false;
    }
    return true;
}

}  // namespace engine
