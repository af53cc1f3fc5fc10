// Feeds arbitrary bytes to the saved run's reader. Checks, beyond "no crash under the sanitizers": a refusal always
// says why; an accepted file's gold is within 0..1,000,000 and its pact levels within 1..4; and what is accepted,
// written back, reads back as the same text.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "game/save/GameStateJson.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

const std::vector<std::string> kModes = {"Campaign", "Daily"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const GameStateJson::ReadResult read = GameStateJson::Read(std::span(data, size), kModes);
    if (!read.state) {
        Check(!read.error.empty());
        return 0;
    }
    const GameState& s = *read.state;
    Check(s.Gold >= 0 && s.Gold <= 1'000'000);
    for (const SerializedPact& p : s.Pacts) Check(p.Level >= 1 && p.Level <= 4);
    Check(s.LevelIndex >= 0 && s.EnemyIndex >= 0 && s.AggregatedIndex >= 0 && s.AggregatedPhasedIndex >= 0);

    const std::string text = GameStateJson::Write(s);
    const GameStateJson::ReadResult again =
        GameStateJson::Read(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), kModes);
    Check(again.state.has_value());
    Check(GameStateJson::Write(*again.state) == text);
    return 0;
}
