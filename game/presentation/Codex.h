#pragma once
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/pacts/AbilityTag.h"

namespace engine {
class InputField;
}
struct PactAsset;
class CodexTab;
class PactIcon;
class PageIcon;

// The encyclopedia of every pact the game can offer: one icon per asset, generic pacts first and then by first tag,
// narrowed by a free-text search and by tag tabs (a pact shows when it carries any selected tag), a page at a time.
// The pacts the player holds in this run are tinted yellow. Every time it is shown it starts over, unfiltered.
class Codex : public engine::Component {
public:
    static constexpr int IconsPerPage = 18;
    static inline const glm::vec4 Yellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};  // a selected tab, an owned pact
    static inline const glm::vec4 White{1.0f};

    std::string codexIconPrefab;  // template carrying a PactIcon and at least one image
    engine::Handle<engine::GameObject> codexParent;
    engine::Handle<engine::InputField> searchField;
    engine::Handle<engine::GameObject> pagesParent;
    std::string pageIconPrefab;  // template carrying a PageIcon
    std::vector<engine::Handle<PageIcon>> pageIcons;
    std::vector<engine::Handle<PactIcon>> codexIconList;  // the icons that pass the filters, in display order
    std::vector<AbilityTag> filterTags;
    int pageNumber = 0;
    int pageCount = 0;
    std::string searchTerm;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void InitializeCodex();
    void SearchChanged(const std::string& s);
    void FilterCodex(CodexTab& tab);
    void IncreasePageNumber();
    void DecreasePageNumber();

    // The three steps of a rebuild, always in this order.
    void RecreatePactIcons();
    void UpdatePageCount();
    void RefreshCodex();

    // The assets in codex order: those whose first tag is GENERIC first, then by the first tag's value, keeping the
    // list's order among equals.
    static std::vector<const PactAsset*> Sorted(std::vector<const PactAsset*> assets);
    // Whether the asset passes the search (case-insensitive, in its name, identifier or raw description) and the
    // tag filter (any of its tags selected); an empty search or filter passes everything.
    static bool Passes(const PactAsset& asset, const std::string& searchTerm, const std::vector<AbilityTag>& filterTags);

private:
    void Rebuild();
    void LightPage();
    bool bound = false;
};
