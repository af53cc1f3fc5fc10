/*
 * Builds the pact grid from the pact manager's list and shows it a page at a time. The search
 * field and the tag tabs only change searchTerm and filterTags, then go through Rebuild, which
 * recreates the icons, derives the page count and dots from them and shows the first page. Turning
 * a page creates nothing: it moves pageNumber, relights the dots and switches icons on and off.
 */
#include "game/presentation/Codex.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "game/pacts/PactAsset.h"
#include "game/pacts/PactIcon.h"
#include "game/pacts/PactManager.h"
#include "game/presentation/CodexTab.h"
#include "game/presentation/PageIcon.h"

namespace {

std::string Lower(std::string s) {
    // tolower is undefined for negative values other than EOF, which a plain char can hold for
    // non-ASCII text, hence the cast.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Lowers only the text, so the term must arrive in lower case or its capitals could never match.
bool Contains(const std::string& text, const std::string& lowerTerm) {
    return Lower(text).find(lowerTerm) != std::string::npos;
}

// An asset without a tag sorts after every tagged one; content is expected to give each pact one.
int FirstTagKey(const PactAsset* asset) { return asset->Tags.empty() ? 8 : int(asset->Tags.front()); }

void DestroyObject(engine::GameObject* go) {
    if (engine::Scene* scene = engine::Scene::Current(); scene && go) scene->Destroy(go);
}

}  // namespace

void Codex::Awake() {
    if (searchField) {
        searchField->onValueChanged.Subscribe(this, &Codex::SearchChanged);
        bound = true;
    }
}

void Codex::OnDestroy() {
    if (bound && searchField) searchField->onValueChanged.Unsubscribe(this, &Codex::SearchChanged);
    bound = false;
}

void Codex::OnEnable() { InitializeCodex(); }

void Codex::InitializeCodex() {
    // Cleared before the field, so that a rebuild fired by emptying the text already runs without
    // tags.
    filterTags.clear();
    // Emptying a field that held text notifies SearchChanged, which rebuilds once already; the rebuild below is the
    // one that counts either way.
    if (searchField) searchField->SetText("");
    Rebuild();
}

void Codex::SearchChanged(const std::string& s) {
    searchTerm = s;
    Rebuild();
}

void Codex::FilterCodex(CodexTab& tab) {
    // Presence in filterTags is the toggle's state; the tab's colour is set in the same branch so
    // that the two agree.
    if (auto it = std::find(filterTags.begin(), filterTags.end(), tab.Tag); it != filterTags.end()) {
        filterTags.erase(it);
        tab.Disable();
    } else {
        filterTags.push_back(tab.Tag);
        tab.Enable();
    }
    Rebuild();
}

void Codex::Rebuild() {
    // The page count is taken from the new icon list, and RefreshCodex needs the page number that
    // UpdatePageCount resets.
    RecreatePactIcons();
    UpdatePageCount();
    RefreshCodex();
}

std::vector<const PactAsset*> Codex::Sorted(std::vector<const PactAsset*> assets) {
    // The comparator reads through both pointers, so nulls have to go before the sort.
    std::erase(assets, nullptr);
    std::stable_sort(assets.begin(), assets.end(), [](const PactAsset* a, const PactAsset* b) {
        const bool aGeneric = !a->Tags.empty() && a->Tags.front() == AbilityTag::GENERIC;
        const bool bGeneric = !b->Tags.empty() && b->Tags.front() == AbilityTag::GENERIC;
        if (aGeneric != bGeneric) return aGeneric;
        return FirstTagKey(a) < FirstTagKey(b);
    });
    return assets;
}

bool Codex::Passes(const PactAsset& asset, const std::string& term, const std::vector<AbilityTag>& tags) {
    if (!term.empty()) {
        const std::string lowerTerm = Lower(term);
        if (!Contains(asset.DisplayName, lowerTerm) && !Contains(asset.PactIdentifier, lowerTerm) &&
            !Contains(asset.PactDescription, lowerTerm))
            return false;
    }
    if (!tags.empty()) {
        // One shared tag is enough: a pact tagged A and B passes a filter of B and C, so selecting
        // more tags widens the result.
        const bool any = std::any_of(asset.Tags.begin(), asset.Tags.end(), [&tags](AbilityTag t) {
            return std::find(tags.begin(), tags.end(), t) != tags.end();
        });
        if (!any) return false;
    }
    return true;
}

void Codex::RecreatePactIcons() {
    for (const engine::Handle<PactIcon>& icon : codexIconList)
        if (icon) DestroyObject(icon->gameObject());
    codexIconList.clear();
    const PactManager* manager = PactManager::Instance.Get();
    if (!manager) return;
    engine::Transform* parent = codexParent ? &codexParent->transform() : &transform();
    for (const PactAsset* asset : Sorted(manager->AvailablePacts())) {
        if (!Passes(*asset, searchTerm, filterTags)) continue;
        engine::GameObject* made = engine::Templates::Instantiate(codexIconPrefab, parent);
        if (!made) return;  // the template is missing: logged once per icon would flood the log
        PactIcon* icon = made->GetComponentInChildren<PactIcon>(true);
        if (!icon) {
            // Later rebuilds find old objects through codexIconList, so one without a PactIcon
            // must be destroyed here or it would stay.
            DestroyObject(made);
            return;
        }
        if (engine::Image* first = made->GetComponentInChildren<engine::Image>(true))
            first->color = manager->FindRegisteredPact(asset->PactIdentifier) ? Yellow : White;
        icon->SetPactAsset(asset);
        codexIconList.emplace_back(icon);
    }
}

void Codex::UpdatePageCount() {
    pageNumber = 0;
    // Rounds up: 0 icons give 0 pages, 18 give 35 / 18 = 1 and 19 give 36 / 18 = 2.
    pageCount = int((codexIconList.size() + IconsPerPage - 1) / IconsPerPage);
    for (const engine::Handle<PageIcon>& dot : pageIcons)
        if (dot) DestroyObject(dot->gameObject());
    pageIcons.clear();
    engine::Transform* parent = pagesParent ? &pagesParent->transform() : &transform();
    for (int i = 0; i < pageCount; ++i) {
        engine::GameObject* made = engine::Templates::Instantiate(pageIconPrefab, parent);
        PageIcon* dot = made ? made->GetComponentInChildren<PageIcon>(true) : nullptr;
        // pageCount keeps its value, so paging still works with fewer dots than pages.
        if (!dot) break;
        pageIcons.emplace_back(dot);
    }
    LightPage();
}

void Codex::RefreshCodex() {
    for (const engine::Handle<PactIcon>& icon : codexIconList)
        if (icon) icon->gameObject()->SetActive(false);
    const int first = pageNumber * IconsPerPage;
    // With 40 icons, page 2 starts at 36 and shows 36 to 39; the size check ends a short last
    // page.
    for (int i = first; i < first + IconsPerPage && i < int(codexIconList.size()); ++i)
        if (PactIcon* icon = codexIconList[std::size_t(i)].Get()) icon->gameObject()->SetActive(true);
}

void Codex::LightPage() {
    for (std::size_t i = 0; i < pageIcons.size(); ++i)
        if (PageIcon* dot = pageIcons[i].Get()) dot->SetActivated(int(i) == pageNumber);
}

void Codex::IncreasePageNumber() {
    // Stays put on the last page. With no pages the inner max keeps the upper bound at 0, since
    // clamp needs low <= high.
    pageNumber = std::clamp(pageNumber + 1, 0, std::max(pageCount - 1, 0));
    LightPage();
    RefreshCodex();
}

void Codex::DecreasePageNumber() {
    pageNumber = std::clamp(pageNumber - 1, 0, std::max(pageCount - 1, 0));
    LightPage();
    RefreshCodex();
}
