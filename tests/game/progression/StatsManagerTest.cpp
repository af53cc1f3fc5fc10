/*
 * Runs a StatsManager component in the engine's frame loop over a scripted HTTP transport, and
 * checks the settings it stores, the requests it sends and the fields it fills. Tests create the
 * manager through Make(), which stores the host first and then runs three frames, so the start-up
 * query to /daily has settled before anything is checked. HttpClient owns the transport while the
 * fixture keeps a raw pointer to it, so whoever swaps the client must refresh that pointer too.
 * The engine has to be destroyed before the client and the settings it uses.
 */
#include <gtest/gtest.h>

#include <memory>

#include "../../engine/core/CoreFixture.h"
#include "../../engine/services/TempFolder.h"
#include "engine/core/Log.h"
#include "engine/services/FakeHttpTransport.h"
#include "engine/services/HttpClient.h"
#include "engine/services/Settings.h"
#include "game/core/EventManager.h"
#include "game/core/Game.h"
#include "game/progression/DailyReply.h"
#include "game/progression/StatsManager.h"

class StatsManagerTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        engine::Log::SetEcho(false);
        engine::Settings::Open(folder.Path());
        auto transport = std::make_unique<engine::FakeHttpTransport>();
        // Taken before the move below, which leaves `transport` null. The pointer is good only as
        // long as this client stays installed.
        fake = transport.get();
        engine::HttpClient::SetInstance(std::make_unique<engine::HttpClient>(std::move(transport)));
        // The hook looks the client up on each frame and captures none, so a test can swap the
        // client halfway and still have it polled.
        engine_->AddFrameHook([] { engine::HttpClient::Instance().Poll(); });
    }
    void TearDown() override {
        engine_.reset();  // the manager leaves the log before the client goes
        engine::HttpClient::SetInstance(nullptr);
        engine::Settings::Close();
        engine::Log::SetEcho(true);
        CoreFixture::TearDown();
    }
    // The manager as the scene makes it, with a host stored unless told otherwise; its start-up query is answered
    // with `daily` (none: the query fails).
    StatsManager* Make(const std::string& host = "stats.example") {
        // Must be stored before the component starts, as its first query goes out within the three
        // frames below. An empty host skips the write and leaves the key as it was.
        if (!host.empty()) engine::Settings::SetString(StatsManager::ServerHostKey, host);
        auto* stats = scene().CreateObject("stats")->AddComponent<StatsManager>();
        driver_->RunFrames(3);
        return stats;
    }
    // Matches the whole URL and returns copies in the order of the calls; requests made later need
    // a fresh call.
    std::vector<engine::HttpCall> CallsTo(const std::string& url) const {
        std::vector<engine::HttpCall> out;
        for (const auto& call : fake->Calls())
            if (call.url == url) out.push_back(call);
        return out;
    }
    TempFolder folder;
    engine::FakeHttpTransport* fake = nullptr;
};

TEST_F(StatsManagerTest, StatsAreStoredSettingsUnderTheirPrefixAndNothingElseCounts) {
    StatsManager* stats = Make();
    EXPECT_EQ(StatsManager::Instance.Get(), stats);
    EXPECT_EQ(stats->GetSteamStat("DEVIL_STATUS"), 0.0f);
    stats->SetSteamStat("DEVIL_STATUS", 1.0f);
    EXPECT_EQ(engine::Settings::GetFloat("MOBILE-DEVIL_STATUS"), 1.0f);
    EXPECT_EQ(stats->GetSteamStat("DEVIL_STATUS"), 1.0f);
    stats->IncreaseSteamStat("GAMEWINS_STATUS", 1.0f);
    // Stricter than reading the stat back, because GetSteamStat gives 0 for a missing key as well.
    EXPECT_FALSE(engine::Settings::HasKey("MOBILE-GAMEWINS_STATUS"));
}

TEST_F(StatsManagerTest, ScoreAndFeedbackArePlainTextPostsToTheirRoutes) {
    StatsManager* stats = Make();
    stats->SaveFeedback("a,b,,c");
    stats->SaveScore(250, false);
    stats->SaveScore(9'999'999'999'999, true);
    // No frame has run since the posts, so a request must reach the transport inside the Save call
    // itself.
    const auto feedback = CallsTo("https://stats.example/feedback");
    ASSERT_EQ(feedback.size(), 1u);
    EXPECT_EQ(feedback[0].method, engine::HttpMethod::POST);
    EXPECT_EQ(feedback[0].body, "GFZfrcktVhrv,abc");
    EXPECT_EQ(feedback[0].header, "Content-Type: text/plain");
    const auto scores = CallsTo("https://stats.example/score");
    ASSERT_EQ(scores.size(), 2u);
    EXPECT_EQ(scores[0].body, "GFZfrcktVhrv,250,False");
    // The score is far above the 32-bit limit of 2147483647, so this fails if it is narrowed
    // anywhere on its way to the body.
    EXPECT_EQ(scores[1].body, "GFZfrcktVhrv,9999999999999,True");
    // Unanswered posts are not tried again.
    driver_->RunFrames(10);
    EXPECT_EQ(CallsTo("https://stats.example/score").size(), 2u);
}

TEST_F(StatsManagerTest, AStoredUserKeyReplacesTheBuiltInOneAndNoHostSendsNothing) {
    engine::Settings::SetString(StatsManager::UserKeyKey, "OtherKey");
    StatsManager* stats = Make("");
    stats->SaveScore(1, true);
    stats->SaveFeedback("x");
    // An exception line is normally forwarded as feedback, so this covers the third way a request
    // could start.
    engine::Log::Exception("boom", "at somewhere");
    driver_->RunFrames(2);
    EXPECT_TRUE(fake->Calls().empty());
    stats->serverIP = "stats.example";
    stats->SaveScore(1, true);
    // The host is read when a post is sent, so the new one counts at once. A count of 1 also shows
    // that the earlier posts were dropped, not queued.
    ASSERT_EQ(fake->Calls().size(), 1u);
    EXPECT_EQ(fake->Calls()[0].body, "OtherKey,1,True");
}

TEST_F(StatsManagerTest, TheDailyReplyFillsTheFieldsAsFarAsItParses) {
    struct Case {
        const char* name;
        engine::FakeHttpTransport::Reply reply;
        int id1, id2, number;
        bool exception;  // logged as one, and so sent as feedback
    };
    // Eight bytes over the limit. Its first three parts are valid, so the -1s expected below show
    // that an over-long reply is refused whole, not cut short.
    const std::string longReply = "3,7,128," + std::string(DailyReply::MAX_BYTES, '9');
    // Parts are read from the left and reading stops at the first bad one: "4,x,9" keeps the 4 and
    // leaves -1 in the other two, though 9 is a number. A bad body with status 200 logs an
    // exception; a failed request logs an error and sends no feedback.
    const Case cases[] = {
        {"three parts", {200, "3,7,128", ""}, 3, 7, 128, false},
        {"a fourth is ignored", {200, " 3 ,\t7,+128,55", ""}, 3, 7, 128, false},
        {"two parts", {200, "3,7", ""}, 3, 7, -1, true},
        {"garbage", {200, "<html>oops</html>", ""}, -1, -1, -1, true},
        {"bad second part", {200, "4,x,9", ""}, 4, -1, -1, true},
        {"empty", {200, "", ""}, -1, -1, -1, true},
        {"over-long", {200, longReply, ""}, -1, -1, -1, true},
        {"out of 32 bits", {200, "2147483648,1,1", ""}, -1, -1, -1, true},
        {"HTTP error", {500, "3,7,128", ""}, -1, -1, -1, false},
        {"no connection", {0, "", "Could not connect"}, -1, -1, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake->Script("https://stats.example/daily", c.reply);
        std::vector<std::pair<engine::LogLevel, std::string>> lines;
        const int hook = engine::Log::AddCallback(
            [&](engine::LogLevel level, const std::string& m, const std::string&) { lines.emplace_back(level, m); });
        StatsManager* stats = Make();
        engine::Log::RemoveCallback(hook);
        EXPECT_EQ(stats->DailyRunID1, c.id1);
        EXPECT_EQ(stats->DailyRunID2, c.id2);
        EXPECT_EQ(stats->DailyRunNumber, c.number);
        int exceptions = 0, errors = 0;
        for (const auto& [level, m] : lines) {
            exceptions += level == engine::LogLevel::Exception;
            // With a start position of 0, rfind can match only at the beginning, which makes this
            // a prefix test.
            errors += level == engine::LogLevel::Error && m.rfind("Error: ", 0) == 0;
        }
        EXPECT_EQ(exceptions, c.exception ? 1 : 0);
        EXPECT_EQ(errors, c.reply.status == 200 ? 0 : 1);
        EXPECT_EQ(CallsTo("https://stats.example/feedback").size(), c.exception ? 1u : 0u);
        scene().Destroy(stats->gameObject());
        // The frame lets the destruction finish before the client is swapped. Each case then
        // starts with a single manager and an empty call list, which the feedback count relies on.
        driver_->RunFrames(1);
        auto transport = std::make_unique<engine::FakeHttpTransport>();
        fake = transport.get();
        engine::HttpClient::SetInstance(std::make_unique<engine::HttpClient>(std::move(transport)));
    }
}

TEST_F(StatsManagerTest, EachDistinctExceptionLineIsSentOnceAndOtherLinesNever) {
    StatsManager* stats = Make();
    engine::Log::Warning("a warning");
    engine::Log::Error("an error");
    engine::Log::Exception("boom", "at A");
    engine::Log::Exception("boom", "at A");
    engine::Log::Exception("boom", "at B");  // another trace is another line
    const auto feedback = CallsTo("https://stats.example/feedback");
    ASSERT_EQ(feedback.size(), 2u);
    EXPECT_EQ(feedback[0].body, "GFZfrcktVhrv,boom | at A\n");
    EXPECT_EQ(feedback[1].body, "GFZfrcktVhrv,boom | at B\n");
    ASSERT_GE(stats->errors.size(), 4u);
    // Fourth from the end means warning, error, "at A", "at B": the repeated "at A" line is not
    // held twice. The size check above keeps the unsigned subtraction from wrapping.
    EXPECT_EQ(stats->errors[stats->errors.size() - 4], "a warning | \n");
    // The held lines stay within their bound however much is logged, and so do the exceptions sent.
    for (std::size_t i = 0; i < StatsManager::MAX_HELD_LINES + 50; ++i)
        engine::Log::Exception("flood " + std::to_string(i), "");
    EXPECT_EQ(stats->errors.size(), StatsManager::MAX_HELD_LINES);
    // The two "boom" posts count towards this limit as well.
    EXPECT_EQ(CallsTo("https://stats.example/feedback").size(), StatsManager::MAX_SENT_EXCEPTIONS);
}

TEST_F(StatsManagerTest, EachEndedRoundLeavesAReportUnderItsOwnRound) {
    StatsManager* stats = Make();
    auto* game = scene().CreateObject("game")->AddComponent<Game>();
    RoundEndedArgs args;
    game->Level = 1;
    EventManager::RoundEnded.Raise(args);
    game->Level = 2;
    // The same args go out twice and only Level changes in between, so the report's key must come
    // from the game at the moment of the event.
    EventManager::RoundEnded.Raise(args);
    EXPECT_EQ(stats->ScoreReports.size(), 2u);
    EXPECT_TRUE(stats->ScoreReports.count(1) && stats->ScoreReports.count(2));
}
