/*
 * Checks the static event bus as a whole: which events it lists, that clearing empties them, and
 * what happens when a listener throws. ForEachEvent visits the events by name, so one generic
 * lambda can subscribe to or count them whatever their arguments are. The bus outlives each test,
 * so the fixture clears the listeners afterwards, and ErrorLog gathers error lines for the guarded
 * raise.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/EventManager.h"

using engine::ListenerKey;

namespace {

// Captures the error lines of the log while it lives.
struct ErrorLog {
    // The callback keeps a pointer to this object, so an ErrorLog must stay where it was made
    // until its destructor removes the callback. Echo is off meanwhile, since the errors are
    // expected.
    ErrorLog() {
        engine::Log::SetEcho(false);
        id = engine::Log::AddCallback([this](engine::LogLevel level, const std::string& m, const std::string&) {
            if (level == engine::LogLevel::Error) lines.push_back(m);
        });
    }
    ~ErrorLog() {
        engine::Log::RemoveCallback(id);
        engine::Log::SetEcho(true);
    }
    int id;
    std::vector<std::string> lines;
};

class EventManagerTest : public ::testing::Test {
protected:
    // Listeners capture locals of the test body, which are gone by now; one left behind would be
    // called with dangling references by a later raise.
    void TearDown() override { EventManager::ClearListeners(); }
};

}  // namespace

TEST_F(EventManagerTest, HoldsTheSixtySixEventsInOrderAndClearsThemAll) {
    std::vector<std::string> names;
    int key = 0;
    EventManager::ForEachEvent([&](std::string_view name, auto& event) {
        names.emplace_back(name);
        // The variadic lambda fits events with arguments and those without, such as
        // SteamInitialized.
        event.Subscribe(ListenerKey(&key), [](auto&&...) {});
    });
    // An ASSERT, because the lines below index up to 36 and need the list to be complete.
    ASSERT_EQ(names.size(), static_cast<size_t>(EventManager::EventCount));
    EXPECT_EQ(names.front(), "GameStarted");
    EXPECT_EQ(names[3], "PieceFired");
    EXPECT_EQ(names[35], "TurnStarted");
    EXPECT_EQ(names[36], "TurnEnded");
    EXPECT_EQ(names.back(), "PactRemoved");

    EventManager::ClearListeners();
    int remaining = 0;
    EventManager::ForEachEvent([&](std::string_view, auto& event) { remaining += int(event.ListenerCount()); });
    EXPECT_EQ(remaining, 0);
    // Raising a cleared event does nothing.
    TurnArgs args;
    EventManager::TurnStarted.Raise(args);
    EventManager::SteamInitialized.Raise();
}

TEST_F(EventManagerTest, AGuardedRaiseLogsTheThrowAndGoesOnAnUnguardedOnePassesIt) {
    std::vector<int> called;
    EventManager::TurnStarted.Subscribe(ListenerKey(&called, 1), [&](TurnArgs&) { called.push_back(1); });
    EventManager::TurnStarted.Subscribe(ListenerKey(&called, 2),
                                        [&](TurnArgs&) { throw engine::EngineError("listener broke"); });
    EventManager::TurnStarted.Subscribe(ListenerKey(&called, 3), [&](TurnArgs&) { called.push_back(3); });

    // The prefix is independent of the event: TurnStarted is raised both times, and only the text
    // in front of the message changes. The log is new in each pass, so exactly one line is
    // expected.
    for (auto prefix : {EventManager::TurnStartedError, EventManager::TurnEndedError}) {
        ErrorLog log;
        called.clear();
        TurnArgs args;
        EXPECT_NO_THROW(EventManager::RaiseGuarded(EventManager::TurnStarted, prefix, args));
        // Listener 1 adds its number, listener 2 throws and ends the raise, so listener 3 never
        // adds 3.
        EXPECT_EQ(called, (std::vector<int>{1})) << "the listeners after the thrower are not called";
        ASSERT_EQ(log.lines.size(), 1u);
        const std::string head = std::string(prefix) + "listener broke ";
        EXPECT_EQ(log.lines[0].substr(0, head.size()), head);
        EXPECT_GT(log.lines[0].size(), head.size()) << "the stack trace follows the blank";
    }
    EXPECT_EQ(EventManager::PieceFiredError, "Error in PIECE FIRED: ");
    EXPECT_EQ(EventManager::TurnStartedError, "Error in TURN STARTED: ");
    EXPECT_EQ(EventManager::TurnEndedError, "Error in TURN ENDED: ");

    ErrorLog log;
    TurnArgs args;
    // Raise lets the same exception through to the caller, so code that needs to go on after a
    // broken listener has to use RaiseGuarded.
    EXPECT_THROW(EventManager::TurnStarted.Raise(args), engine::EngineError);
    EXPECT_TRUE(log.lines.empty()) << "the bus itself reports nothing";
}
