/*
 * Builds a scene on top of PieceFixture in which an upgrade or artifact can be added and its
 * effect on gold, pacts, artifacts and screens read back. SetUp puts the scripted random source in
 * place before it creates the managers, and wakes the canvas only when its screens are complete. A
 * test queues the draws it needs, calls a manager, runs frames with Settle where the effect waits,
 * then reads the shop's rows or the completion count.
 */
#pragma once
// The bench of the upgrades and the artifacts: the match's services, the pact manager, both modifier managers, the
// shop, a rug of three places, the shop screen and the message screen under the interface, a sound log and a
// scripted random source.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/services/Random.h"
#include "engine/ui/RectTransform.h"
#include "app/ShopScreenLayout.h"
#include "game/modifiers/ArtifactAsset.h"
#include "game/modifiers/ArtifactManager.h"
#include "game/modifiers/Rug.h"
#include "game/modifiers/UpgradeAsset.h"
#include "game/modifiers/UpgradeManager.h"
#include "game/pacts/PactManager.h"
#include "game/presentation/DissipateUI.h"
#include "game/presentation/GameUI.h"
#include "game/presentation/GenericMessageScreen.h"
#include "game/progression/Shop.h"
#include "game/progression/ShopScreen.h"
#include "tests/game/core/PieceFixture.h"
#include "tests/game/pacts/PactBench.h"
#include "tests/game/presentation/SoundLog.h"

class UpgradeBench : public PieceFixture {
protected:
    static constexpr int RugPlaces = 3;

    void SetUp() override {
        PieceFixture::SetUp();
        auto scripted = std::make_unique<ScriptedRandom>();
        // Ownership passes to engine::Random on the next line. This raw pointer is for queuing
        // draws and is good only until TearDown replaces the instance.
        random = scripted.get();
        engine::Random::SetInstance(std::move(scripted));
        auto& s = scene();
        sounds = s.CreateObject("Sounds")->AddComponent<SoundLog>();
        pacts = s.CreateObject("PactManager")->AddComponent<PactManager>();
        artifacts = s.CreateObject("ArtifactManager")->AddComponent<ArtifactManager>();
        upgrades = s.CreateObject("UpgradeManager")->AddComponent<UpgradeManager>();
        shop = s.CreateObject("Shop")->AddComponent<Shop>();
        rug = s.CreateObject("Rug")->AddComponent<Rug>();
        for (int i = 0; i < RugPlaces; ++i) {
            engine::GameObject* spot = s.CreateObject("Place", &rug->transform());
            spot->transform().SetPosition(glm::vec3(-1.5f, 0.0f, 0.2f * float(i)));
            rug->rugLocations.push_back({spot, nullptr});
        }
        canvas = s.CreateObject("Canvas");
        // Kept inactive while the screens are put together, so that GameUI, which looks for the
        // screens in its Awake, wakes with both in place.
        canvas->SetActive(false);
        canvas->AddComponent<engine::RectTransform>();
        shopScreen = MakeScreen<ShopScreen>("ShopScreen");
        ShopScreenLayout::Build(s, *shopScreen);
        message = MakeScreen<GenericMessageScreen>("GenericMessageScreen");
        ui = canvas->AddComponent<GameUI>();
        canvas->SetActive(true);
        driver_->RunFrames(1);
    }
    void TearDown() override {
        // The scene goes first, so objects that end with it still find a random source. The next
        // call then drops the scripted one.
        PieceFixture::TearDown();
        engine::Random::SetInstance(nullptr);
    }

    // T must have the members content and ui. The content is a child of its own and starts hidden,
    // so the screen component stays active and can show it later.
    template <class T>
    T* MakeScreen(const char* name) {
        engine::GameObject* go = scene().CreateObject(name, &canvas->transform());
        go->AddComponent<engine::RectTransform>()->Stretch();
        T* screen = go->AddComponent<T>();
        engine::GameObject* content = scene().CreateObject(std::string(name) + "Content", &go->transform());
        content->AddComponent<engine::RectTransform>()->Stretch();
        screen->content = content;
        screen->ui = content->AddComponent<DissipateUI>();
        content->SetActive(false);
        return screen;
    }

    static const UpgradeAsset& UpgradeOf(const std::string& id) {
        for (const UpgradeAsset& a : UpgradeAsset::LoadAll())
            if (a.UpgradeIdentifier == id) return a;
        ADD_FAILURE() << "no upgrade asset " << id;
        // An unknown id fails the test but still gives the caller a valid reference, to an empty
        // asset, so the test can run on.
        static const UpgradeAsset none;
        return none;
    }
    // Takes the asset's name in its folder, not its identifier: "DemonCore" finds the asset whose
    // ArtifactIdentifier is "DemonCoreArtifact".
    static const ArtifactAsset& ArtifactOf(const std::string& name) {
        const ArtifactAsset* a = ArtifactAsset::Load(std::string(ArtifactAsset::Folder) + "/" + name);
        EXPECT_NE(a, nullptr) << "no artifact asset " << name;
        static const ArtifactAsset none;
        return a ? *a : none;
    }
    // Runs every frame an effect may take: the delayed ones wait 0.75 s.
    void Settle() { driver_->RunFrames(60); }
    void SetGold(int gold) {
        points->AddCoins(-points->CoinCount);
        points->AddCoins(gold);
        // Cleared last, so that emptying the purse two lines above does not show up as spending.
        points->GoldSpent = 0;
    }
    int Completed() const { return completed; }
    // The offer on show, and the row its reroll would bring.
    std::vector<const PactAsset*> Offered() const { return shopScreen->OfferedAssets(); }
    // A missing reroll row comes back as an empty one, so callers need only check for emptiness.
    std::vector<const PactAsset*> RerollRow() const {
        return shopScreen->selectionRerollPacts.value_or(std::vector<const PactAsset*>{});
    }
    // Must be called before the upgrades whose ends are to be counted. Without it Completed stays
    // at 0.
    void CountCompletions() {
        EventManager::UpgradeComplete.Subscribe(engine::ListenerKey(this, 9), [this](UpgradeArgs&) { ++completed; });
    }

    ScriptedRandom* random = nullptr;
    SoundLog* sounds = nullptr;
    PactManager* pacts = nullptr;
    ArtifactManager* artifacts = nullptr;
    UpgradeManager* upgrades = nullptr;
    Shop* shop = nullptr;
    Rug* rug = nullptr;
    engine::GameObject* canvas = nullptr;
    ShopScreen* shopScreen = nullptr;
    GenericMessageScreen* message = nullptr;
    GameUI* ui = nullptr;
    int completed = 0;
};
