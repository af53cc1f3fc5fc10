// Feeds mutated content files through the content reader and the game's readers of the tuning, the campaign, the
// wall sets and the enemy templates.
// The first byte picks the reader; the rest is the file's text. Checks, beyond "no crash under the sanitizers":
// nothing throws, a file that did not load reads as defaults, and every read stays within the range it asked for.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/ContentReader.h"
#include "game/content/CampaignReader.h"
#include "game/content/ModeLists.h"
#include "game/content/WallSet.h"
#include "game/core/LayerTable.h"
#include "game/enemies/EnemyTemplate.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

// One typed read of each value, the kind taking turns from value to value (every kind on every value would
// spend the run on building messages), with ranges a loader would use; the results must respect them.
void ReadEachValue(const engine::ContentReader& v, int depth, unsigned& turn) {
    switch (turn++ % 7) {
        case 0: {
            const float f = v.AsFloat(0.5f, 0.0f, 1.0f);
            Check(f >= 0.0f && f <= 1.0f);
            break;
        }
        case 1: {
            const int i = v.AsInt(3, -5, 5);
            Check(i >= -5 && i <= 5);
            break;
        }
        case 2: {
            const std::int64_t l = v.AsLong(1, 1, CampaignReader::MAX_GOAL);
            Check(l >= 1 && l <= CampaignReader::MAX_GOAL);
            break;
        }
        case 3: v.AsBool(false); break;
        case 4: v.AsString(""); break;
        case 5: {
            const glm::vec4 c = v.AsColor(glm::vec4(1.0f));
            for (int k = 0; k < 4; ++k) Check(c[k] >= 0.0f && c[k] <= 1.0f);
            break;
        }
        default: {
            const engine::AnimationCurve curve = v.AsCurve(engine::AnimationCurve());
            for (float t : {-1.0f, 0.0f, 0.5f, 1.0f, 1e9f}) curve.Evaluate(t);
            break;
        }
    }
    if (depth > 8) return;  // deep enough to reach every shape the loaders read
    if (v.IsObject())
        for (const auto& [key, member] : v.Members()) ReadEachValue(member, depth + 1, turn);
    if (v.IsArray())
        for (const auto& element : v.Elements()) ReadEachValue(element, depth + 1, turn);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t pick = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        const engine::ContentReader file = engine::ContentReader::Parse("fuzz.json", text);
        if (!file.Loaded()) {
            Check(file.Errors() == 1);
            Check(file.Float("TimeScale", 1.0f) == 1.0f);
            Check(file["Levels"].Elements().empty());
        }
        switch (pick % 6) {
            case 0: {
                for (const Level& level : CampaignReader::Read(file))
                    for (const EnemyEncounter& e : level.Encounters) {
                        Check(!e.Enemy.empty());
                        for (std::int64_t goal : e.ScoreToAttain) Check(goal >= 1 && goal <= CampaignReader::MAX_GOAL);
                    }
                break;
            }
            case 1: {
                const LayerTable table = LayerTable::Read(file);
                for (const auto& [layer, name] : table.Names) Check(layer >= 1 && layer <= 31 && !name.empty());
                break;
            }
            case 3: {
                WallSet set;
                if (WallSet::Read(file, set)) {
                    Check(set.Height >= WallSet::Smallest && set.Height <= WallSet::Largest);
                    for (const WallPiece& w : set.Walls)
                        Check(w.Kind == WallPiece::Shape::PEG ? w.Radius >= WallSet::Smallest
                                                              : w.Size.x >= WallSet::Smallest && w.Size.y >= WallSet::Smallest);
                }
                break;
            }
            case 4: {
                EnemyTemplate data;
                if (EnemyTemplate::Read(file, data)) Check(data.PhaseCount >= 1 && data.PhaseCount <= EnemyTemplate::MaxPhases);
                break;
            }
            case 5: {
                const ModeLists lists = ModeLists::Read(file);
                for (const auto* names : {&lists.CampaignGamemodes, &lists.PlayableDomains, &lists.DailyRunDomains})
                    for (const std::string& name : *names) Check(!name.empty());
                break;
            }
            default: {
                unsigned turn = pick / 6;  // so the fuzzer can shift which value gets which read
                ReadEachValue(file, 0, turn);
                break;
            }
        }
    } catch (...) {
        std::abort();  // the readers promise not to throw
    }
    return 0;
}
