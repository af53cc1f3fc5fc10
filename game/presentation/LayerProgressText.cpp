#include "game/presentation/LayerProgressText.h"

#include <algorithm>
#include <string>

#include "engine/ui/Label.h"
#include "game/core/GameManager.h"

namespace {

// The position in the list, or -1 when it is not there (so a layer the run does not visit counts as reached).
int PositionOf(const std::vector<GameLevel>& list, GameLevel level) {
    auto it = std::find(list.begin(), list.end(), level);
    return it == list.end() ? -1 : int(it - list.begin());
}

}  // namespace

void LayerProgressText::OnEnable() {
    const GameManager* run = GameManager::Instance.Get();
    if (!run || !t) return;
    const int a = PositionOf(run->LevelList(), run->CurrentLevelType());
    const int b = PositionOf(run->LevelList(), level);
    t->SetText(a < b ? std::string("LAYER OF\n????") : std::string("LAYER OF\n") + GameLevelName(level));
}
