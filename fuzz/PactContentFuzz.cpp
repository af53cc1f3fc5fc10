// Feeds arbitrary bytes to the pact content readers and the description renderer. Checks, beyond "no crash under
// the sanitizers": a read asset has an identifier and only known tags; the renderer always gives back its grey
// wrapping whatever the description holds.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/content/DescriptionKeywordTable.h"
#include "game/pacts/PactAsset.h"
#include "game/pacts/PactDescription.h"
#include "game/pacts/UpgradeableFloat.h"
#include "game/pacts/UpgradeableInt.h"

namespace {

// Aborting makes libFuzzer record the input as a failure, and unlike assert it still acts when
// NDEBUG is defined.
void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The static initialiser runs on the first input only, so the log's echo is switched off once
    // for the whole fuzzing process.
    static const bool quiet = [] {
        engine::Log::SetEcho(false);
        return true;
    }();
    (void)quiet;
    FuzzedDataProvider input(data, size);
    // One input exercises one target. FuzzedDataProvider takes integers from the back of the data
    // and strings from the front, so the parser cases still receive the leading bytes as one
    // unbroken document.
    switch (input.ConsumeIntegralInRange<int>(0, 2)) {
        case 0: {
            const std::string bytes = input.ConsumeRemainingBytesAsString();
            // A refused parse is an acceptable result and checks nothing further.
            if (auto asset = PactAsset::Parse("fuzz.json", bytes)) {
                Check(!asset->PactIdentifier.empty());
                for (AbilityTag tag : asset->Tags) Check(!AbilityTagName(tag).empty());
            }
            break;
        }
        case 1: {
            const std::string bytes = input.ConsumeRemainingBytesAsString();
            if (auto table = DescriptionKeywordTable::Parse("fuzz.json", bytes))
                for (const auto& keyword : table->Keywords) Check(!keyword.Keyword.empty());
            break;
        }
        default: {
            // Braced lists are evaluated left to right, so the input is consumed in a fixed order
            // and a failing input replays identically.
            const UpgradeableInt ints{"1", {input.ConsumeIntegral<int>(), input.ConsumeIntegral<int>(), 3, 4}};
            const UpgradeableFloat floats{"2", {input.ConsumeFloatingPoint<float>(), 0.5f, 1.0f, 2.0f}};
            std::vector<DescriptionKeyword> keywords;
            // The count is drawn once, giving zero to three keywords whose texts may be empty or
            // repeat.
            for (int i = input.ConsumeIntegralInRange<int>(0, 3); i > 0; --i)
                keywords.push_back({input.ConsumeRandomLengthString(8), glm::vec4(input.ConsumeFloatingPoint<float>())});
            PactDescription::Options options;
            options.upgradeIndex = input.ConsumeIntegralInRange<int>(0, 3);
            options.registered = input.ConsumeBool();
            options.prospective = input.ConsumeBool();
            options.level4Color = glm::vec4(input.ConsumeFloatingPoint<float>());
            // The description comes last because it uses up all remaining bytes. The two values
            // are passed by address and outlive the call.
            const std::string rendered =
                PactDescription::Render(input.ConsumeRemainingBytesAsString(), {&ints, &floats}, keywords, options);
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test.
            Check(rendered.rfind(PactDescription::TextColor, 0) == 0);
            break;
        }
    }
    return 0;
}
