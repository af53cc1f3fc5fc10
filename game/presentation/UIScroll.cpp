/*
 * Switches the interface scroll between its pages and keeps its counter labels current. Start
 * subscribes to the three change events, and each handler then copies the matching total from
 * PointManager into its label. Opening the scroll and choosing a page are independent: SetOpen
 * toggles the content, ShowPage the page objects.
 */
#include "game/presentation/UIScroll.h"

#include "engine/ui/Label.h"
#include "game/core/EventManager.h"
#include "game/core/PointManager.h"
#include "game/presentation/PointText.h"

namespace {

void Write(const engine::Handle<engine::Label>& label, float count) {
    if (label) label->SetText(PointText::AbbreviateInt(count));
}

}  // namespace

void UIScroll::Awake() { Instance = this; }

void UIScroll::Start() {
    // Never removed: the bus drops them once the scroll is gone.
    EventManager::SoulsChanged.Subscribe(this, &UIScroll::OnSoulsChanged);
    EventManager::AlbedoChanged.Subscribe(this, &UIScroll::OnAlbedoChanged);
    EventManager::RubedoChanged.Subscribe(this, &UIScroll::OnRubedoChanged);
}

void UIScroll::OnDestroy() {
    // If another scroll has since taken Instance, it must stay registered.
    if (Instance == this) Instance = nullptr;
}

void UIScroll::SetOpen(bool b) {
    open = b;
    if (content) content->SetActive(b);
}

void UIScroll::ShowPage(const std::vector<engine::Handle<engine::GameObject>>& page) {
    for (const auto* list : {&round, &pacts, &hellmap})
        for (const auto& object : *list)
            if (object) object->SetActive(list == &page);
}

void UIScroll::OpenRound() { ShowPage(round); }
void UIScroll::OpenPacts() { ShowPage(pacts); }
void UIScroll::OpenHellMap() { ShowPage(hellmap); }

// The record is not read: the scroll shows the counter as it now stands.
void UIScroll::OnSoulsChanged(PointArgs&) {
    if (PointManager* points = PointManager::Instance.Get()) Write(soulsText, points->SoulCount);
}

void UIScroll::OnAlbedoChanged(PointArgs&) {
    if (PointManager* points = PointManager::Instance.Get()) Write(albedoText, points->AlbedoCount);
}

void UIScroll::OnRubedoChanged(PointArgs&) {
    if (PointManager* points = PointManager::Instance.Get()) Write(rubedoText, points->RubedoCount);
}
