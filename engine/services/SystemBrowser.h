#pragma once
#include <string>

namespace engine {

class SystemBrowser {
public:
    // Opens an http(s) address in the desktop's browser (xdg-open, no shell). Anything else is logged and refused.
    // True when the opener was started.
    static bool OpenUrl(const std::string& url);
    // Whether OpenUrl would accept the address.
    static bool IsWebAddress(const std::string& url);
};

}  // namespace engine
