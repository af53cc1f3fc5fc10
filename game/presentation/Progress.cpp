/*
 * Builds one icon per enemy once, then shows them a page at a time. Enabling the object goes to
 * the page of the run's current enemy, and the two buttons step from there. Each change of
 * pageNumber goes through ClampedPage and is followed by Refresh, which sets the dots, icons and
 * title from it.
 */
#include "game/presentation/Progress.h"

#include <algorithm>

#include "engine/core/Templates.h"
#include "engine/ui/Label.h"
#include "game/core/GameManager.h"
#include "game/core/GameResources.h"
#include "game/presentation/EnemyProgressIcon.h"
#include "game/presentation/FXManager.h"
#include "game/presentation/PageIcon.h"

namespace {

int OverallIndex() { return GameManager::Instance ? GameManager::Instance->aggregatedIndex : 0; }

}  // namespace

void Progress::Awake() {
    const GameManager* run = GameManager::Instance.Get();
    if (!run || progressIconPrefab.empty()) return;
    engine::Transform* parent = progressIconParent ? &progressIconParent->transform() : &transform();
    // One icon per enemy of the run as it stands now, in order, so an icon's sibling position is its enemy's index.
    for (std::size_t i = 0; i < run->EnemyList().size(); ++i) {
        engine::GameObject* made = engine::Templates::Instantiate(progressIconPrefab, parent);
        EnemyProgressIcon* icon = made ? made->GetComponent<EnemyProgressIcon>() : nullptr;
        if (icon) progressIcons.emplace_back(icon);
    }
}

void Progress::OnEnable() {
    // Integer division gives the page: enemy index 7 is on page 2, the third one.
    pageNumber = ClampedPage(OverallIndex() / EnemiesPerPage);
    Refresh();
}

// The inner max keeps the upper bound at 0 or more when pageCount is 0, since std::clamp needs its
// bounds in order.
int Progress::ClampedPage(int page) const { return std::clamp(page, 0, std::max(0, pageCount - 1)); }

void Progress::Refresh() {
    for (std::size_t i = 0; i < pageIcons.size(); ++i)
        if (PageIcon* dot = pageIcons[i].Get()) dot->SetActivated(int(i) == pageNumber);
    for (std::size_t i = 0; i < progressIcons.size(); ++i)
        if (EnemyProgressIcon* icon = progressIcons[i].Get()) {
            const int at = int(i);
            // Page 1 shows the icons at 3, 4 and 5.
            icon->gameObject()->SetActive(pageNumber * EnemiesPerPage <= at &&
                                          at < pageNumber * EnemiesPerPage + EnemiesPerPage);
        }
    if (engine::Label* title = progressTitleText.Get()) {
        const GameResources* resources = GameResources::Instance.Get();
        // A page without a layer name gets an empty title rather than reading past the list.
        const bool named = resources && pageNumber < int(resources->LayerNames.size());
        title->SetText(named ? resources->LayerNames[pageNumber] : "");
    }
}

void Progress::IncreasePageNumber() {
    // The next page holds no enemy the run has reached yet.
    if (OverallIndex() < pageNumber * EnemiesPerPage + EnemiesPerPage) {
        // On page 0, enemy index 2 is refused here, while index 3 lets the page turn.
        FXManager::QueueSFX("UIIncorrect");
        return;
    }
    pageNumber = ClampedPage(pageNumber + 1);
    Refresh();
}

void Progress::DecreasePageNumber() {
    // On the first page the clamp makes this a plain redraw.
    pageNumber = ClampedPage(pageNumber - 1);
    Refresh();
}
