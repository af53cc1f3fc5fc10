#include "engine/core/ClassRegistry.h"
#include "game/core/EventManager.h"
#include "game/modifiers/Challenge.h"
#include <cstdio>

// A wager: every turn of the player ends within five seconds of the Opus shot, up to the round's last.
class DayTradingChallenge : public Challenge {
public:
    static constexpr double LimitMilliseconds = 5000.0;  // ms
    double fireTime = 0.0;  // seconds on the challenge clock of the last Opus shot
    bool active = false;    // an Opus shot is being timed
    bool exceeded = false;  // some turn ended too late; never cleared
    std::string currentTime;

    void Activate() override {
        Listen(EventManager::PieceFired, this, &DayTradingChallenge::PieceFired);
        Listen(EventManager::TurnEnded, this, &DayTradingChallenge::TurnEnded);
    }

    void PieceFired(PieceFiredArgs& args) {
        if (!IsOpus(args.Piece.Get())) return;
        fireTime = Now();
        active = true;
    }
    void Tick() override {
        if (!active) return;
        char text[32];
        std::snprintf(text, sizeof text, "%.1fs", ElapsedMilliseconds() / 1000.0);
        currentTime = text;
    }
    void TurnEnded(TurnArgs& args) {
        if (!IsPlayersTurnEnd(args)) return;
        if (ElapsedMilliseconds() > LimitMilliseconds) exceeded = true;
        active = false;
        if (args.LastTurn && !exceeded) AwardChallenge();
    }
    std::string GetProgress() const override { return active ? currentTime : "0s"; }

private:
    double ElapsedMilliseconds() const { return (Now() - fireTime) * 1000.0; }
};

SOULSHOT_REGISTER(Challenge, DayTradingChallenge);
