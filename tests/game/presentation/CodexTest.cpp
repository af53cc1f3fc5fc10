/*
 * Tests the codex, a paged and filterable list of pacts, at two levels. Sorting and filtering are
 * checked as plain functions on assets made in memory, and the page itself is checked on a built
 * layout. There, Offer sets the available pacts, Open rebuilds the page from them, and the tests
 * then turn pages, type, pick tabs or hover and count the icons. Offer has to come before Open,
 * because the icons are made from what is available when the page is enabled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CodexLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "game/presentation/Codex.h"
#include "game/presentation/CodexTab.h"
#include "game/presentation/PageIcon.h"
#include "tests/game/pacts/PactUiFixture.h"

namespace {

PactAsset Made(const std::string& identifier, const std::string& name, std::vector<AbilityTag> tags,
               const std::string& description = "") {
    PactAsset asset;
    asset.PactIdentifier = identifier;
    asset.DisplayName = name;
    asset.Tags = std::move(tags);
    asset.PactDescription = description;
    return asset;
}

// Reduces sorted pointers to display names, so a failed comparison prints readable text.
std::vector<std::string> Names(const std::vector<const PactAsset*>& assets) {
    std::vector<std::string> out;
    for (const PactAsset* a : assets) out.push_back(a->DisplayName);
    return out;
}

TEST(CodexOrderTest, GenericFirstThenByFirstTagKeepingTheListsOrderAmongEquals) {
    using T = AbilityTag;
    // C carries GENERIC only as its second tag, so it sorts under BURST with F. B and E lead with
    // GENERIC and keep their list order, as do C and F.
    const PactAsset list[] = {Made("A", "a", {T::IGNITE}),         Made("B", "b", {T::GENERIC}),
                              Made("C", "c", {T::BURST, T::GENERIC}), Made("D", "d", {T::RITUAL}),
                              Made("E", "e", {T::GENERIC, T::BOLT}),  Made("F", "f", {T::BURST})};
    std::vector<const PactAsset*> assets;
    for (const PactAsset& a : list) assets.push_back(&a);
    EXPECT_EQ(Names(Codex::Sorted(assets)), (std::vector<std::string>{"b", "e", "c", "f", "a", "d"}));
}

TEST(CodexFilterTest, TheSearchIgnoresCaseAndLooksInNameIdentifierAndRawDescriptionAndTheTabsAreAnyOf) {
    const PactAsset bonfire = Made("BonfirePact", "Bonfire", {AbilityTag::IGNITE, AbilityTag::PROJECTION},
                                   "Every 5th piece ignited will Summon {1} pieces.");
    struct Case {
        const char* term;
        std::vector<AbilityTag> tags;
        bool passes;
    };
    const Case cases[] = {
        {"", {}, true},
        {"FIRE", {}, true},          // a part of the name, in another case
        {"firepa", {}, true},        // a part of the identifier only
        {"{1}", {}, true},           // the raw description, placeholder and all
        {"IGNITED WILL", {}, true},  // the description, in another case
        {"bolt", {}, false},
        {"", {AbilityTag::BOLT}, false},
        {"", {AbilityTag::BOLT, AbilityTag::PROJECTION}, true},  // either tag will do
        {"fire", {AbilityTag::VOID}, false},                    // both filters must pass
    };
    // An empty term and an empty tag list each let everything through, so a case can exercise one
    // filter alone.
    for (const Case& c : cases) EXPECT_EQ(Codex::Passes(bonfire, c.term, c.tags), c.passes) << c.term;
}

// The main menu's codex page over assets made for the test (all of real pact classes, so they can be described).
class CodexTest : public PactUiFixture {
protected:
    void SetUp() override {
        // The base setup comes first because the layout is built into the scene and canvas it
        // provides.
        PactUiFixture::SetUp();
        layout = CodexLayout::Build(scene(), canvas);
        codex = layout.codex;
    }
    // Makes the given number of pacts, cycling through four classes and six tags, so a count of 12
    // gives each tag twice. The pact manager receives pointers into the fixture's own vector:
    // changing that vector outside this method could leave them dangling.
    void Offer(int count) {
        static const char* classes[] = {"BonfirePact", "AlmsPact", "AbyssWatcherPact", "HellspawnPact"};
        assets.clear();
        assets.reserve(std::size_t(count));
        for (int i = 0; i < count; ++i)
            assets.push_back(Made(classes[i % 4], "Pact " + std::to_string(i), {AbilityTag(i % 6)}));
        pacts->availablePacts.clear();
        for (const PactAsset& a : assets) pacts->availablePacts.push_back(&a);
    }
    // Switching off before on makes the page go through its enabling step even if it was already
    // open, which is what rebuilds the icons and clears the filters.
    void Open() {
        layout.root->SetActive(false);
        layout.root->SetActive(true);
        driver_->RunFrames(1);
    }
    // Counts icons that are switched on, which is at most one page; codexIconList also holds those
    // of the other pages.
    int Shown() const {
        int n = 0;
        for (const auto& icon : codex->codexIconList) n += icon && icon->gameObject()->ActiveSelf();
        return n;
    }
    // Gives the index of the first lit page dot, or -1 if none is lit, as when there are no pages.
    int LitDot() const {
        for (std::size_t i = 0; i < codex->pageIcons.size(); ++i)
            if (codex->pageIcons[i]->Activated()) return int(i);
        return -1;
    }
    // Returns null if no tab carries the tag, so callers must be sure the layout has one.
    CodexTab* Tab(AbilityTag tag) const {
        for (CodexTab* tab : layout.root->GetComponentsInChildren<CodexTab>(true))
            if (tab->Tag == tag) return tab;
        return nullptr;
    }
    // The index counts through the whole filtered list, not the current page, and must be within
    // it.
    glm::vec4 Tint(int index) const {
        return codex->codexIconList[std::size_t(index)]->GetComponent<engine::Image>()->color;
    }

    CodexLayout layout;
    Codex* codex = nullptr;
    std::vector<PactAsset> assets;
};

TEST_F(CodexTest, EighteenIconsMakeAPageAndTheButtonsStopAtTheFirstAndLastPage) {
    struct Case {
        int assets, pages, onLastPage;
    };
    // 40 pacts fill pages of 18, 18 and 4. With none there are no pages and no dots, yet the page
    // number must stay at 0.
    for (const Case c : {Case{18, 1, 18}, Case{19, 2, 1}, Case{40, 3, 4}, Case{0, 0, 0}}) {
        Offer(c.assets);
        Open();
        EXPECT_EQ(codex->codexIconList.size(), std::size_t(c.assets)) << c.assets;
        EXPECT_EQ(codex->pageCount, c.pages) << c.assets;
        EXPECT_EQ(codex->pageIcons.size(), std::size_t(c.pages)) << c.assets;
        EXPECT_EQ(Shown(), std::min(c.assets, Codex::IconsPerPage)) << c.assets;
        EXPECT_EQ(LitDot(), c.pages ? 0 : -1) << c.assets;
        // Presses more often than there are pages to turn: with 3 pages, two of the four presses
        // move and the others must do nothing.
        for (int i = 0; i < c.pages + 1; ++i) codex->IncreasePageNumber();
        // With no pages, one less than the count would be -1, so the expected number is held at 0.
        EXPECT_EQ(codex->pageNumber, std::max(c.pages - 1, 0)) << c.assets;
        EXPECT_EQ(Shown(), c.onLastPage) << c.assets;
        EXPECT_EQ(LitDot(), c.pages ? c.pages - 1 : -1) << c.assets;
        for (int i = 0; i < c.pages + 1; ++i) codex->DecreasePageNumber();
        EXPECT_EQ(codex->pageNumber, 0) << c.assets;
    }
}

TEST_F(CodexTest, TypingInTheSearchFieldNarrowsTheIconsAndReopeningClearsIt) {
    Offer(30);
    Open();
    // Leaves the first page on purpose, to show that a new search returns to it.
    codex->IncreasePageNumber();
    // Setting the text filters at once; no frame runs before the counts are checked.
    codex->searchField->SetText("pact 2");  // Pact 2 and Pact 20 to 29
    EXPECT_EQ(codex->codexIconList.size(), 11u);
    EXPECT_EQ(codex->pageNumber, 0);
    codex->searchField->SetText("nothing like it");
    EXPECT_TRUE(codex->codexIconList.empty());
    EXPECT_TRUE(codex->pageIcons.empty());
    Open();
    EXPECT_EQ(codex->searchField->Text(), "");
    EXPECT_EQ(codex->codexIconList.size(), 30u);
}

TEST_F(CodexTest, SelectedTabsTurnYellowAndShowThePactsOfAnyOfTheirTags) {
    Offer(12);  // tags BURST..PROJECTION twice over
    Open();
    CodexTab* burst = Tab(AbilityTag::BURST);
    CodexTab* voidTab = Tab(AbilityTag::VOID);
    // Stops here if the layout lacks either tab, before the pointers are used.
    ASSERT_TRUE(burst && voidTab);
    EXPECT_EQ(burst->img->color, Codex::White);
    codex->FilterCodex(*burst);
    EXPECT_EQ(burst->img->color, Codex::Yellow);
    EXPECT_EQ(codex->codexIconList.size(), 2u);
    // Tags add up: two BURST and two VOID pacts give four icons. Choosing a selected tab again
    // removes its tag, which is why the later BURST call leaves only the VOID pair.
    codex->FilterCodex(*voidTab);
    EXPECT_EQ(codex->codexIconList.size(), 4u);
    codex->FilterCodex(*burst);
    EXPECT_EQ(burst->img->color, Codex::White);
    EXPECT_EQ(codex->codexIconList.size(), 2u);
    // Reopened, the codex starts unfiltered with every tab white.
    Open();
    EXPECT_TRUE(codex->filterTags.empty());
    EXPECT_EQ(voidTab->img->color, Codex::White);
    EXPECT_EQ(codex->codexIconList.size(), 12u);
}

TEST_F(CodexTest, HeldPactsAreTintedYellowUntilTheyAreGone) {
    Offer(4);  // Bonfire, Alms, Abyss Watcher, Hellspawn classes, in the tags' order
    // The pact must be held before the page opens, since the tint is checked on icons built by
    // that opening.
    Pact* alms = pacts->AddPact(assets[1]);
    Open();
    EXPECT_EQ(Tint(0), Codex::White);
    EXPECT_EQ(Tint(1), Codex::Yellow);
    // Compares addresses, so the icon's pact must refer to this very asset and not to an equal
    // copy.
    EXPECT_EQ(codex->codexIconList[1]->ReferencePact->AssetReference, &assets[1]);
    pacts->DestroyPact(alms);
    // Rebuilds the icons after the pact is gone; its pointer is not used again.
    Open();
    EXPECT_EQ(Tint(1), Codex::White);
}

TEST_F(CodexTest, HoveringATabNamesItsTag) {
    Offer(1);
    Open();
    // The single pact offered has the BURST tag, so the PROJECTION tab is there whether or not a
    // pact uses it.
    Tab(AbilityTag::PROJECTION)->OnPointerEnter({});
    EXPECT_EQ(mini->nameText->Text(), "PROJECTION");
    EXPECT_EQ(mini->lastActivator.Get(), Tab(AbilityTag::PROJECTION)->gameObject());
}

}  // namespace
