#include "engine/core/EngineReset.h"

#include <vector>

namespace engine {
namespace {
// Made on first use: the hooks are added during static initialisation, in no fixed order between files.
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

bool EngineReset::Add(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
    return true;
}

void EngineReset::RunAll() {
    for (auto& reset : Resets()) reset();
}

}  // namespace engine
