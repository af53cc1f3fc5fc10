/*
 * Turns the program's arguments into a CommandLine value. Parse walks the list once: plain flags
 * set a bool, and options with a value fetch the next argument through a small helper and check it
 * before the walk goes on. Bad input isn't thrown but written to the error field, which also ends
 * the walk. The caller therefore has to look at error first, as other fields may already be filled
 * when it is set.
 */
#include "app/CommandLine.h"

#include <charconv>

namespace {

// Succeeds only if the whole text is one number that fits the type. "12x", " 5", "+5" and an empty
// text all fail. On failure the output may still have changed, since "12x" stores 12 before the
// check on the end, so callers mustn't use it then.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// "HellspawnPact:4,BonfirePact" -> (HellspawnPact, 4), (BonfirePact, 1); false for anything else.
bool ParsePactList(const std::string& text, std::vector<std::pair<std::string, int>>& out) {
    std::size_t start = 0;
    // The comparison includes the end of the text, so "A," gives a second, empty item, which is
    // refused, and so is an empty list. After the last item, start is one past the size and the
    // loop stops.
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        const std::string item = text.substr(start, end - start);
        const std::size_t colon = item.find(':');
        const std::string id = item.substr(0, colon);
        int level = 1;
        if (id.empty()) return false;
        // Without a colon the level stays 1. "A:" fails because an empty text is no number, and
        // "A:1:2" fails because the rest, "1:2", isn't used up by the number.
        if (colon != std::string::npos && (!ParseNumber(item.substr(colon + 1), level) || level < 0 || level > 4))
            return false;
        // Items are added as they are read, so those before a bad item stay in the list when the
        // function returns false.
        out.emplace_back(id, level);
        start = end + 1;
    }
    return true;
}

}  // namespace

const char* CommandLine::Usage() {
    return "usage: soulshot [options]\n"
           "  --help             show this help\n"
           "  --version          show the version\n"
           "  --headless         run without a window (no drawing, no sound)\n"
           "  --autoplay         play a whole run with a built-in player, one line a round\n"
           "  --leave-after N    with --autoplay, leave the run (saved) once N encounters are won; a later\n"
           "                     --autoplay with the same data folder continues it\n"
           "  --scripted-hand    in the window, a scripted hand plays through the menu, the shots and the tallies\n"
           "  --frames N         run N frames, then quit\n"
           "  --seed N           seed the random generator (a run with the same seed and input plays the same)\n"
           "  --data-dir DIR     keep settings and saved runs in DIR\n"
           "  --screenshot FILE  write a PNG of the last frame to FILE\n"
           "  --scene NAME       open the scene NAME (Main, Demo, Board, Dialogue, Player)\n"
           "  --dev-keys         enable the developer keys (see the README)\n"
           "  --dev-pacts LIST   hold these pacts from the start of every run: ID[:LEVEL],... (level 1 to 4, 1 if left out)\n"
           "  --dev-enemy NAME   open every fresh run with the enemy Prefabs/Enemies/NAME, a goal of 0 a phase\n";
}

// The arguments must come without the program's own name, which would be reported as an unknown
// option. When an option is repeated the last value wins, except that --dev-pacts adds to its
// list.
CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine cl;
    // Moves the caller's index on to the value, so the loop doesn't read it again as an option.
    // The next argument is taken as it is: "--scene --headless" opens a scene called "--headless".
    // A null result means that error is already set.
    auto value = [&](std::size_t& i, const std::string& flag) -> const std::string* {
        if (i + 1 >= args.size()) {
            cl.error = flag + " needs a value";
            return nullptr;
        }
        return &args[++i];
    };
    for (std::size_t i = 0; i < args.size() && cl.error.empty(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") cl.help = true;
        else if (a == "--version") cl.version = true;
        else if (a == "--headless") cl.headless = true;
        else if (a == "--autoplay") cl.autoplay = true;
        else if (a == "--scripted-hand") cl.scriptedHand = true;
        else if (a == "--dev-keys") cl.devKeys = true;
        else if (a == "--dev-pacts") {
            if (auto* v = value(i, a)) {
                if (!ParsePactList(*v, cl.devPacts)) cl.error = "--dev-pacts needs ID[:LEVEL],... with levels 0 to 4";
            }
        }
        else if (a == "--dev-enemy") {
            if (auto* v = value(i, a)) {
                cl.devEnemy = *v;
                // The name stands for one template directly under Prefabs/Enemies/, so a slash is
                // refused.
                if (v->empty() || v->find('/') != std::string::npos) cl.error = "--dev-enemy needs a template name";
            }
        }
        else if (a == "--frames") {
            if (auto* v = value(i, a)) {
                // Zero is a valid count. A typed -1 is refused, which leaves that value to mean
                // that no limit was given.
                if (!ParseNumber(*v, cl.frames) || cl.frames < 0) cl.error = "--frames needs a whole number >= 0";
            }
        } else if (a == "--leave-after") {
            if (auto* v = value(i, a)) {
                if (!ParseNumber(*v, cl.leaveAfter) || cl.leaveAfter < 1)
                    cl.error = "--leave-after needs a whole number >= 1";
            }
        } else if (a == "--seed") {
            if (auto* v = value(i, a)) {
                // Parsed into a local so that the optional seed stays empty unless the number is
                // good. The type is unsigned, so "-1" fails to parse instead of wrapping round to
                // a huge seed.
                uint64_t s = 0;
                if (ParseNumber(*v, s)) cl.seed = s;
                else cl.error = "--seed needs a whole number >= 0";
            }
        } else if (a == "--data-dir") {
            // An empty folder name would quietly fall back on the player's own data folder.
            if (auto* v = value(i, a)) {
                if (v->empty()) cl.error = "--data-dir needs a folder name";
                else cl.dataDir = *v;
            }
        } else if (a == "--screenshot") {
            if (auto* v = value(i, a)) {
                if (v->empty()) cl.error = "--screenshot needs a file name";
                else cl.screenshot = *v;
            }
        } else if (a == "--scene") {
            if (auto* v = value(i, a)) cl.scene = *v;
        } else {
            cl.error = "unknown option: " + a;
        }
    }
    return cl;
}
