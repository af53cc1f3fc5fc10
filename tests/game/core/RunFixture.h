/*
 * Builds the objects of a run in SetUp, then lets a test describe levels with MakeLevel and
 * Encounter, hand them over through Campaign and play them with PlayRun. At each RoundStarted
 * event a listener takes the next entry of scores and writes it into the point manager, so the
 * test decides the Souls of a round. What happened is read back from recorded lists: calls and
 * savedAt on the manager, the shared notes of the enemy class, and phases, rounds and starts on
 * the fixture. Campaign comes before PlayRun, because it registers the levels and gives the
 * manager its gamemode.
 */
#pragma once
// A whole run's scene on top of the match: points, shop, roulette, map, the interface with the pact offer, and a
// run manager whose calls into the services around it are recorded. Each round's score is scripted.
#include <deque>
#include <string>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Templates.h"
#include "game/enemies/Enemy.h"
#include "game/core/GameManager.h"
#include "game/core/PointManager.h"
#include "game/content/RunContent.h"
#include "game/presentation/GameUI.h"
#include "game/progression/Map.h"
#include "game/progression/Roulette.h"
#include "game/progression/Shop.h"
#include "game/progression/ShopScreen.h"
#include "tests/game/core/MatchFixture.h"

// Appends one string per overridden call, in the order they happen, so a test can check order as
// well as presence. SaveScore and SetSteamStat stop at the record, ReturnToMenu still runs the
// base version, and the two saved-run methods reach the base only with realSaves set.
class RecordingGameManager : public GameManager {
public:
    std::vector<std::string> calls;
    std::vector<std::pair<int, int>> savedAt;  // level and encounter index of each save
    bool realSaves = false;  // the saved run's file is also written and deleted

protected:
    void SaveRun() override {
        calls.push_back("save");
        // Grows in step with the "save" entries, so the nth pair belongs to the nth save.
        savedAt.push_back({levelIndex, enemyIndex});
        if (realSaves) GameManager::SaveRun();
    }
    void ClearSavedRun() override {
        calls.push_back("clear");
        if (realSaves) GameManager::ClearSavedRun();
    }
    void SaveScore(bool victory) override { calls.push_back(victory ? "score victory" : "score loss"); }
    // The value is left out of the record, so a test can match only the stat's name.
    void SetSteamStat(const std::string& stat, int value) override { calls.push_back("stat " + stat); }
    void ReturnToMenu() override {
        // PlayRun waits for exactly this entry; renaming it here would make every run there time
        // out.
        calls.push_back("menu");
        GameManager::ReturnToMenu();
    }
};

// An enemy that notes what the run loop asks of it.
class NotingEnemy : public Enemy {
public:
    // Static because the run creates these enemies itself from the registered class name, so a
    // test holds no pointer to them. All instances write to the same list, and the notes stay in
    // order across encounters.
    static inline std::vector<std::string> notes;
    void Init() override {
        RegisterEnemy(IsBoss);
        // PhaseCount must already be filled in from the template at this point; the boss
        // registered in SetUp should note "init 3".
        notes.push_back("init " + std::to_string(PhaseCount));
    }
    std::string GetEnemyName() const override { return "Noting Enemy"; }
    bool IsPlainEnemy() const override { return !IsBoss; }
    engine::Routine IncreasePhase() override {
        // Noted before the base routine is awaited, so the entry marks the start of the phase
        // change and not its end.
        notes.push_back("increase");
        co_await Enemy::IncreasePhase();
    }
    engine::Routine Disappear(bool won) override {
        notes.push_back(won ? "disappear won" : "disappear lost");
        co_await Enemy::Disappear(won);
    }
};
// Once for every test file that includes this.
inline const bool NotingEnemyRegistered = engine::ClassRegistry<Enemy>::Register<NotingEnemy>("TestNotingEnemy");

// className is the name used in the class registry, such as "TestNotingEnemy", which can differ
// from the C++ class name. Fields not set here keep the defaults of EnemyTemplate.
inline EnemyTemplate EnemyData(const std::string& className, int phases, bool boss = false) {
    EnemyTemplate data;
    data.ClassName = className;
    data.PhaseCount = phases;
    data.IsBoss = boss;
    return data;
}

inline void RegisterNotingEnemy(const std::string& path, int phases, bool boss) {
    RunContent::RegisterEnemyTemplate(path, EnemyData("TestNotingEnemy", phases, boss));
}

class RunFixture : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        // The list outlives a test, so entries of the previous one would otherwise still be in it.
        NotingEnemy::notes.clear();
        auto& s = scene();
        enemy->gameObject()->SetActive(false);  // the run makes its own enemies
        game->PlayerPiecesPerRound = 1;
        game->EnemyPiecesPerRound = 0;
        points = s.CreateObject("Points")->AddComponent<PointManager>();
        shop = s.CreateObject("Shop")->AddComponent<Shop>();
        s.CreateObject("Roulette")->AddComponent<Roulette>();
        s.CreateObject("Map")->AddComponent<Map>();
        auto* canvas = s.CreateObject("Canvas");
        offer = s.CreateObject("ShopScreen", &canvas->transform())->AddComponent<ShopScreen>();
        ui = canvas->AddComponent<GameUI>();
        manager = s.CreateObject("GameManager")->AddComponent<RecordingGameManager>();
        RunContent::RegisterEnemyTemplate("Prefabs/Enemies/BaseEnemy", EnemyData("BaseEnemy", 1));
        RunContent::RegisterEnemyTemplate("Prefabs/Enemies/ChallengeEnemy", EnemyData("ChallengeEnemy", 1));
        RegisterNotingEnemy("Test/Enemies/Plain", 1, false);
        RegisterNotingEnemy("Test/Enemies/Boss", 3, true);
        gamemode.GamemodeIdentifier = "Test";
        gamemode.GamemodeName = "Test";

        // The address of rounds combined with 1, 2 and 3 gives each of the three listeners a key
        // of its own.
        EventManager::RoundStarted.Subscribe(engine::ListenerKey(&rounds, 1), [this](RoundStartedArgs& a) {
            phases.push_back(a.CurrentPhase);
            // With scores {120, 40} the first round gets 120 Souls, the second 40, and later ones
            // 0.
            points->SoulCount = scores.empty() ? 0.0f : scores.front();
            if (!scores.empty()) scores.pop_front();
            // Unlike scores, these two are not used up: a value above zero is written again at
            // each round start, and zero leaves the point manager's own count alone.
            if (albedo > 0) points->AlbedoCount = albedo;
            if (rubedo > 0) points->RubedoCount = rubedo;
        });
        EventManager::RoundEnded.Subscribe(engine::ListenerKey(&rounds, 2),
                                           [this](RoundEndedArgs& a) { rounds.push_back(a); });
        EventManager::GameStarted.Subscribe(engine::ListenerKey(&rounds, 3),
                                            [this](bool load) { starts.push_back(load); });
        driver_->RunFrames(1);
    }
    void TearDown() override {
        // Templates are registered by path outside the scene, so they are taken out by name. A
        // test that registers further paths has to unregister them itself.
        for (const char* p : {"Prefabs/Enemies/BaseEnemy", "Prefabs/Enemies/ChallengeEnemy", "Test/Enemies/Plain",
                              "Test/Enemies/Boss", "Prefabs/CampaignLevels/Test"})
            engine::Templates::Unregister(p);
        MatchFixture::TearDown();
    }

    void Campaign(std::vector<Level> levels) {
        // A failed ASSERT leaves only this helper, not the calling test, and the gamemode is then
        // not set.
        ASSERT_TRUE(RunContent::RegisterCampaignTemplate("Prefabs/CampaignLevels/Test", std::move(levels)));
        manager->SetGamemode(&gamemode);
    }
    static Level MakeLevel(GameLevel type, std::vector<EnemyEncounter> encounters) {
        Level l;
        l.LevelType = type;
        l.Encounters = std::move(encounters);
        return l;
    }
    static EnemyEncounter Encounter(const std::string& enemyPath, std::vector<std::int64_t> goals) {
        // enemyPath is a registered template path such as "Test/Enemies/Boss", not a class name.
        EnemyEncounter e;
        e.Enemy = enemyPath;
        e.ScoreToAttain = std::move(goals);
        return e;
    }
    // Starts a fresh run and plays until its routines have all ended.
    bool PlayRun(int maxFrames = 20000) {
        manager->StartGame(false, false);
        // False means maxFrames ran out first. The list of calls is not emptied here, so clear it
        // before a second run in the same test, or the old "menu" ends the wait at once.
        return driver_->RunUntil([this] { return Called("menu"); }, maxFrames);
    }
    bool Called(const std::string& call) const {
        // Compares whole strings: "score" alone does not find "score victory".
        return std::find(manager->calls.begin(), manager->calls.end(), call) != manager->calls.end();
    }

    PointManager* points = nullptr;
    Shop* shop = nullptr;
    ShopScreen* offer = nullptr;
    GameUI* ui = nullptr;
    RecordingGameManager* manager = nullptr;
    GamemodeAsset gamemode;
    std::deque<float> scores;  // each round's Souls
    float albedo = 0, rubedo = 0;
    std::vector<int> phases;
    std::vector<RoundEndedArgs> rounds;
    std::vector<bool> starts;
};
