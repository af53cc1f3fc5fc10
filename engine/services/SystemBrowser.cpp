#include "engine/services/SystemBrowser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {

bool SystemBrowser::IsWebAddress(const std::string& url) {
    bool scheme = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    size_t hostStart = url.find("//") + 2;
    bool host = scheme && url.size() > hostStart && url[hostStart] != '/';
    // Control characters and spaces never belong in an address handed to another program.
    bool clean = true;
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) clean = false;
    return host && clean;
}

bool SystemBrowser::OpenUrl(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Error("Refusing to open \"" + url + "\": only http and https addresses are opened");
        return false;
    }
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::Error("Cannot open \"" + url + "\": " + std::strerror(rc));
        return false;
    }
    // Reap the opener whenever it ends (xdg-open may live as long as the browser) so no zombie stays behind.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace engine
