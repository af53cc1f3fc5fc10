// Feeds arbitrary bytes to the daily reply's parser, as a statistics server (or anyone between it and the game)
// could. Checks, beyond "no crash under the sanitizers": a reply over the limit parses nothing; the parts that
// parsed come first and are each what the integer parser makes of that part; a fault is given exactly when fewer
// than three parts parsed.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/progression/DailyReply.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const DailyReply reply = DailyReply::Parse(text);
    Check(reply.parsed >= 0 && reply.parsed <= 3);
    Check(reply.fault.empty() == (reply.parsed == 3));
    if (size > DailyReply::MAX_BYTES) {
        Check(reply.parsed == 0);
        return 0;
    }
    std::size_t start = 0;
    for (int part = 0; part < reply.parsed; ++part) {
        const std::size_t comma = text.find(',', start);
        const std::size_t stop = comma == std::string_view::npos ? text.size() : comma;
        std::int32_t value = 0;
        Check(DailyReply::ParseInt(text.substr(start, stop - start), value));
        Check(value == reply.values[part]);
        start = stop + 1;
    }
    return 0;
}
