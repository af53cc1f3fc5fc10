#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "game/progression/ScoreReport.h"
#include "game/progression/online/OnlineClient.h"

struct RoundEndedArgs;

// The player's statistics outside a run (floats in the stored settings), the per-round reports of this scene, and
// the statistics server: the daily query, the score of each ended run and feedback, which every distinct exception
// that reaches the log also sends.
class StatsManager : public engine::Component {
public:
    static inline engine::Handle<StatsManager> Instance;

    static constexpr const char* StatPrefix = "MOBILE-";
    // Stored settings that point the game at its statistics server. An empty host sends nothing at all.
    static constexpr const char* ServerHostKey = "StatsServer-Host";
    // The user key every body starts with; stored so a build can be given its own. It is never logged.
    static constexpr const char* UserKeyKey = "StatsServer-UserKey";
    static constexpr const char* DefaultUserKey = "GFZfrcktVhrv";
    // Log lines held for this scene's lifetime; the oldest go first once it is full.
    static constexpr std::size_t MAX_HELD_LINES = 2000;  // lines
    // Distinct exception lines sent as feedback in one scene; past it a flood of new ones is held but not sent.
    static constexpr std::size_t MAX_SENT_EXCEPTIONS = 200;  // lines

    bool QuittingToDesktop = false;
    int DailyRunID1 = -1;
    int DailyRunID2 = -1;
    int DailyRunNumber = -1;
    std::string serverIP;  // the host (and port), from the stored setting when the object wakes
    std::string userKey;   // from the stored setting when the object wakes
    std::map<int, ScoreReport> ScoreReports;  // by Game.Level
    std::deque<std::string> errors;           // every log line, newest last
    std::unique_ptr<OnlineClient> client;     // the online mode's client; nothing makes one, so it stays empty

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Stored under "MOBILE-" + the stat's name; nothing is sent.
    void SetSteamStat(const std::string& stat, float value);
    float GetSteamStat(const std::string& stat) const;
    // Kept for the callers that count; it stores nothing.
    void IncreaseSteamStat(const std::string& stat, float value) {}

    // Asks the server for today's daily run and fills the three DailyRun fields from the reply.
    engine::Routine GetDailyChallenge();
    // One POST of a UTF-8 text body; the reply is not read and nothing is retried.
    engine::Routine SendToServer(std::string route, std::string data);
    void SaveFeedback(const std::string& feedback);
    // Sends the run's top score and whether it was won; once when a run ends.
    void SaveScore(std::int64_t topScore, bool victory);
    void SaveScore(bool victory);

    // The bodies the routes take.
    static std::string FeedbackBody(const std::string& userKey, const std::string& feedback);
    static std::string ScoreReportBody(const std::string& userKey, std::int64_t topScore, bool victory);

    void HandleLog(engine::LogLevel level, const std::string& logString, const std::string& stackTrace);
    void RoundEnded(RoundEndedArgs& args);

private:
    std::string Url(const std::string& route) const { return "https://" + serverIP + "/" + route; }
    void HoldLine(std::string line);
    void DrainQueuedFeedback();

    int logCallback = 0;
    std::set<std::string> sentExceptions;
    std::thread::id ownerThread;
    std::mutex queuedMutex;               // the log may be written from another thread
    std::vector<std::string> queuedFeedback;  // exception lines logged off the main thread, sent at the next frame
};
