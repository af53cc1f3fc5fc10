#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/core/EventArgs.h"
#include "game/core/GameLevel.h"
#include "game/core/GamemodeAsset.h"
#include "game/progression/CampaignLevel.h"

class Enemy;

// The run: a gamemode's campaign of levels, each a list of encounters, each an enemy with one goal per phase and
// one round per phase. Resets the run, plays encounters and their phases, pays boss offers, saves between
// encounters, sends the player over the map board, and ends in a loss, a victory, a new run or the endless mode.
class GameManager : public engine::Component {
public:
    static inline engine::Handle<GameManager> Instance;

    static constexpr float FlipSettleSeconds = 0.5f;      // after the table has flipped to the match, seconds
    static constexpr float GenericOfferGapSeconds = 1.25f;  // between two boss pact offers, seconds
    static constexpr std::size_t PactOfferSize = 3;          // cards of a pact offer, at most
    static constexpr std::int64_t EndlessFirstGoal = 500'000'000;
    static constexpr std::int64_t EndlessGoalFactor = 5;
    static constexpr std::int64_t DidivTopScore = 9'999'999'999;  // a best round above this opens the secret boss
    static constexpr const char* TutorialCompleteKey = "GameTutorialComplete-1";
    static constexpr const char* EnemyFolder = "Prefabs/Enemies/";

    // A development aid: the enemy template (a name under EnemyFolder) that every campaign opens with, at a goal of 0
    // a phase so that each of its phases can be seen in turn. Empty in normal play.
    static inline std::string DevEnemy;

    float ScoreToBeat = 0.0f;      // the current phase's goal
    bool ContinueEndless = false;  // after the last level, go on in the endless mode
    bool NewRun = false;           // after the run ends, start a new one at once
    bool DidivCondition = false;   // the secret boss is open
    bool GameStarted = false;      // a round is being played
    bool MultiplayerMode = false;  // the saved run is neither written nor deleted

    std::vector<Level> levels;
    // The challenge domains each gamemode adds at a fresh run's start, by gamemode identifier.
    std::map<std::string, std::vector<std::string>> challengeDomains;
    std::string didivEnemy;               // template of the secret boss
    std::string leaveInteractablePrefab;  // template of the hallway exit

    const GamemodeAsset* Gamemode() const { return gamemode; }
    CampaignLevel* Campaign() const { return campaign.Get(); }
    GameLevel CurrentLevelType() const;
    Enemy* CurrentEnemy() const { return currentEnemy.Get(); }
    std::vector<Level>& Levels() { return levels; }
    const std::vector<std::shared_ptr<Enemy>>& EnemyList() const { return enemyList; }
    const std::vector<GameLevel>& LevelList() const { return levelList; }
    const std::vector<float>& ScoreList() const { return scoreList; }
    const RoundEndedArgs& LatestRound() const { return latestRound; }

    int aggregatedIndex = 0;        // encounter over the whole run, 0 for the first
    int aggregatedPhasedIndex = 0;  // phase over the whole run
    int levelIndex = 0;
    int enemyIndex = 0;  // encounter within the level
    int currentPhase = 0;  // 1-based
    std::int64_t endlessScore = 0;  // the endless mode's current goal
    std::int64_t topScore = 0;      // best round score of the run

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void StartGame(bool load, bool multiplayer);
    engine::Routine GameLoop(bool load);
    engine::Routine EndlessMode(std::int64_t score);
    engine::Routine DidivRoutine();
    void ResetGame();
    // Keeps the gamemode and makes its campaign object; a gamemode without a playable campaign is refused
    // (logged) and leaves no levels.
    void SetGamemode(const GamemodeAsset* gamemode);
    Enemy* GetCurrentEnemy() const;
    Enemy* GetNextEnemy() const;
    float GetNextScore() const;
    std::int64_t GetNextEndlessScore() const;
    std::vector<Level>& GetLevels() { return levels; }
    void QuitGameLoop() { StopAllRoutines(); }

protected:
    // The run's calls into the services around it, kept here so that each is made in one place.
    virtual engine::Routine FlipToGameBoard();
    virtual engine::Routine FlipToMapBoard();
    virtual engine::Routine DropToGameBoard();
    virtual void PlayMainMusic();
    virtual void PlayDidivAmbience();
    virtual void SaveRun();
    virtual void ClearSavedRun();
    virtual void ApplySavedRun();
    virtual void AddChallengeDomains();
    virtual void DestroyChallengeDomains();
    virtual void ResetRunServices();
    virtual void SaveScore(bool victory);
    virtual void SetSteamStat(const std::string& stat, int value);
    virtual void SetHudEnabled(bool enabled);
    virtual engine::Routine RoundEndTally(RoundEndedArgs& record);
    virtual engine::Routine GenericPactOffer();
    virtual void EndlessPactOffer();
    virtual engine::Routine MapPlayerTurn();
    virtual void ReturnToMenu();

private:
    // How an encounter leaves the run: still going, or how it ends.
    enum class RunOutcome { PLAYING, LOSS, VICTORY, ENDLESS, REFUSED };

    // The run loop's steps, in the order they come.
    void StartRun(bool load);
    void HandOverToEndless(std::int64_t score);
    engine::Routine PlayEncounter(RunOutcome& outcome);
    engine::Routine GoToEncounter();
    engine::Routine WelcomeToLevel();
    engine::Routine OpenSecretBoss();
    engine::Routine EnemyAppears();
    engine::Routine PlayPhases();
    // One round against a goal, from its start to the end of its tally; the record is what RoundEnded carried.
    engine::Routine PlayRound(std::int64_t goal, int phase, bool endless, RoundEndedArgs& record);
    engine::Routine EnemyLeaves(bool won);
    engine::Routine AfterEncounter(bool wasBoss, RunOutcome& outcome);
    engine::Routine AdvanceToNextEncounter();
    // The save deleted and the score posted; true when a new run follows at once.
    bool EndRun(bool victory);
    engine::Routine LeaveRunForMenu();
    // A run its content cannot play (no encounter, no enemy) goes back to the menu and keeps the saved run.
    engine::Routine RefuseRun();

    void OnRoundStarted(RoundStartedArgs& args);
    void OnRoundEnded(RoundEndedArgs& args);
    // A round's goal goes up on the interface as the round starts.
    void ShowRoundGoal(std::int64_t goal);
    // The record of the round just played against its goal (the interface's counters close).
    RoundEndedArgs FinishedRound(std::int64_t goal, int phase);
    EnemyEncounter* CurrentEncounter();
    const EnemyEncounter* CurrentEncounter() const;
    // Makes the encounter's enemy from its template; false (logged) when the template gives none.
    bool SpawnEnemy(const std::string& path);
    // Puts DevEnemy first in the first level, when it is set and names an enemy template.
    void PutDevEnemyFirst();
    engine::Routine InnerThoughts(std::vector<std::string> lines, bool fullscreen);
    engine::Routine MultiplayerLoop();

    const GamemodeAsset* gamemode = nullptr;
    engine::Handle<CampaignLevel> campaign;
    RoundEndedArgs latestRound;
    engine::Handle<Enemy> currentEnemy;
    std::vector<std::shared_ptr<Enemy>> enemyList;
    std::vector<GameLevel> levelList;
    std::vector<float> scoreList;
};
