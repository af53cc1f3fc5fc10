/*
 * Ties a directory on disk to the lifetime of an object, under a unique name so that tests running
 * side by side do not share files.
 */
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <string>

// A fresh folder for one test, removed with everything in it afterwards.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "soulshot-test-XXXXXX").string();
        // mkdtemp fills in the X's inside pattern itself; on failure the path stays empty.
        path_ = mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
    }
    ~TempFolder() {
        std::error_code ec;
        // A test may have taken away write access, which would block the removal. The error code
        // keeps the destructor from throwing.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};
