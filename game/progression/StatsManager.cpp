/*
 * Gathers run statistics and exchanges them with a server. Start subscribes to round ends and to
 * the log, and asks for the daily run numbers. Exceptions from the log are sent once each as
 * feedback: those on the owner thread straight from HandleLog, those from other threads through a
 * locked queue that Update drains. Round ends fill ScoreReports, while scores and feedback go out
 * through SendToServer.
 */
#include "game/progression/StatsManager.h"

#include <algorithm>
#include <cmath>

#include "engine/services/HttpClient.h"
#include "engine/services/Settings.h"
#include "game/core/EventManager.h"
#include "game/core/Game.h"
#include "game/core/GameManager.h"
#include "game/core/PointManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactAsset.h"
#include "game/pacts/PactManager.h"
#include "game/progression/DailyReply.h"

namespace {

// Rounds half to the even neighbour (the default floating-point rounding mode).
std::int32_t RoundHalfEven(float value) { return static_cast<std::int32_t>(std::nearbyint(value)); }

}  // namespace

void StatsManager::Awake() {
    Instance = this;
    // Must be set before Start adds the log callback, since HandleLog compares against it to
    // decide whether a line is queued.
    ownerThread = std::this_thread::get_id();
    serverIP = engine::Settings::GetString(ServerHostKey, "");
    userKey = engine::Settings::GetString(UserKeyKey, DefaultUserKey);
}

void StatsManager::Start() {
    EventManager::RoundEnded.Subscribe(this, &StatsManager::RoundEnded);
    // The callback holds a handle instead of a plain pointer, so a message arriving once the
    // manager is gone finds null and is dropped.
    const engine::Handle<StatsManager> self(this);
    logCallback = engine::Log::AddCallback(
        [self](engine::LogLevel level, const std::string& message, const std::string& trace) {
            if (StatsManager* stats = self.Get()) stats->HandleLog(level, message, trace);
        });
    StartRoutine(GetDailyChallenge());
}

void StatsManager::Update() { DrainQueuedFeedback(); }

void StatsManager::OnDestroy() {
    if (logCallback) engine::Log::RemoveCallback(logCallback);
    logCallback = 0;
    EventManager::RoundEnded.Unsubscribe(this, &StatsManager::RoundEnded);
    if (client) client->Stop();
    if (Instance.Get() == this) Instance = nullptr;
}

void StatsManager::SetSteamStat(const std::string& stat, float value) {
    engine::Settings::SetFloat(StatPrefix + stat, value);
}

float StatsManager::GetSteamStat(const std::string& stat) const {
    return engine::Settings::GetFloat(StatPrefix + stat, 0.0f);
}

engine::Routine StatsManager::GetDailyChallenge() {
    if (serverIP.empty()) co_return;
    std::shared_ptr<engine::HttpRequest> request = engine::HttpClient::Instance().Get(Url("daily"));
    // The lambda shares ownership of the request, which keeps it alive for as long as the wait
    // polls it.
    auto done = [request] { return request->done; };
    co_await engine::WaitUntil(done);
    if (!request->error.empty() || request->status < 200 || request->status >= 300) {
        engine::Log::Error("Error: " + (request->error.empty() ? "HTTP status " + std::to_string(request->status)
                                                                : request->error));
        co_return;
    }
    const DailyReply reply = DailyReply::Parse(request->body);
    int* fields[3] = {&DailyRunID1, &DailyRunID2, &DailyRunNumber};
    // Copies just the leading values that parsed: with two parsed, both run ids change and
    // DailyRunNumber keeps its old value.
    for (int i = 0; i < reply.parsed; ++i) *fields[i] = reply.values[i];
    // A bad reply reaches the log as an exception, and so the feedback route once, as a thrown parse error would.
    if (!reply.fault.empty()) engine::Log::Exception("Bad daily reply: " + reply.fault, "StatsManager::GetDailyChallenge");
}

// Takes its strings by value because the routine can outlive the caller's temporaries. The outcome
// is not examined, so a failed send is neither retried nor reported here.
engine::Routine StatsManager::SendToServer(std::string route, std::string data) {
    if (serverIP.empty()) co_return;
    std::shared_ptr<engine::HttpRequest> request =
        engine::HttpClient::Instance().Post(Url(route), data, "Content-Type: text/plain");
    auto done = [request] { return request->done; };
    co_await engine::WaitUntil(done);
}

// Commas separate the fields of the body, so they are taken out of the text: key k with feedback
// "a,b" gives "k,ab".
std::string StatsManager::FeedbackBody(const std::string& userKey, const std::string& feedback) {
    std::string text = feedback;
    text.erase(std::remove(text.begin(), text.end(), ','), text.end());
    return userKey + "," + text;
}

std::string StatsManager::ScoreReportBody(const std::string& userKey, std::int64_t topScore, bool victory) {
    return userKey + "," + std::to_string(topScore) + "," + (victory ? "True" : "False");
}

void StatsManager::SaveFeedback(const std::string& feedback) {
    StartRoutine(SendToServer("feedback", FeedbackBody(userKey, feedback)));
}

void StatsManager::SaveScore(std::int64_t topScore, bool victory) {
    StartRoutine(SendToServer("score", ScoreReportBody(userKey, topScore, victory)));
}

void StatsManager::SaveScore(bool victory) {
    SaveScore(GameManager::Instance ? GameManager::Instance->topScore : 0, victory);
}

void StatsManager::HoldLine(std::string line) {
    // Appended first and trimmed after, so the oldest lines go and the newest stay.
    errors.push_back(std::move(line));
    while (errors.size() > MAX_HELD_LINES) errors.pop_front();
}

void StatsManager::HandleLog(engine::LogLevel level, const std::string& logString, const std::string& stackTrace) {
    std::string line = logString + " | " + stackTrace + "\n";
    if (std::this_thread::get_id() != ownerThread) {
        // Held and sent on the main thread, where the scene and the HTTP client live.
        std::lock_guard lock(queuedMutex);
        // From another thread only exceptions are kept; other levels are dropped, as is anything
        // beyond the queue's limit.
        if (level == engine::LogLevel::Exception && queuedFeedback.size() < MAX_SENT_EXCEPTIONS)
            queuedFeedback.push_back(std::move(line));
        return;
    }
    if (level != engine::LogLevel::Exception) {
        HoldLine(std::move(line));
        return;
    }
    // Compared with every exception sent in this scene, not only with the lines still held.
    if (sentExceptions.count(line)) return;
    HoldLine(line);
    // Past the limit an exception is still held in errors but no longer sent.
    if (sentExceptions.size() >= MAX_SENT_EXCEPTIONS) return;
    // Recorded before sending, so the same exception logged during the send is recognised and does
    // not start another.
    sentExceptions.insert(line);
    SaveFeedback(line);
}

void StatsManager::DrainQueuedFeedback() {
    std::vector<std::string> lines;
    {
        std::lock_guard lock(queuedMutex);
        // Swapping keeps the lock short: other threads can queue new lines while these are being
        // sent.
        lines.swap(queuedFeedback);
    }
    for (std::string& line : lines) {
        // The queue itself is not checked for repeats, so two equal lines from other threads are
        // reduced to one here.
        if (sentExceptions.count(line)) continue;
        HoldLine(line);
        if (sentExceptions.size() >= MAX_SENT_EXCEPTIONS) continue;
        sentExceptions.insert(line);
        SaveFeedback(line);
    }
}

void StatsManager::RoundEnded(RoundEndedArgs&) {
    ScoreReport report;
    if (PointManager* points = PointManager::Instance.Get()) {
        // Halves go to the even neighbour: 2.5 souls are reported as 2, and 3.5 as 4.
        report.Souls = RoundHalfEven(points->SoulCount);
        report.Albedo = RoundHalfEven(points->AlbedoCount);
        report.Rubedo = RoundHalfEven(points->RubedoCount);
        report.Gold = points->CoinCount;
    }
    if (PactManager* pacts = PactManager::Instance.Get()) {
        for (const Pact* pact : pacts->RegisteredPacts) {
            if (!pact) continue;
            // Added before the asset test, so a pact without an asset counts towards the levels
            // but towards no rarity.
            report.PactLevels += pact->Level();
            if (!pact->AssetReference) continue;
            switch (pact->AssetReference->Rarity) {
                case Rarity::COMMON: ++report.CommonCount; break;
                case Rarity::RARE: ++report.RareCount; break;  // NONE shares RARE's value
                case Rarity::LEGENDARY: ++report.LegendaryCount; break;
            }
        }
    }
    // One report per level: a second round end at the same level replaces the first, and without a
    // Game the report is filed under 0.
    ScoreReports[Game::Instance ? Game::Instance->Level : 0] = report;
}
