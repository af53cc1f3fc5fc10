#pragma once
#include <string>

#include "engine/core/Object.h"
#include "game/core/ListenerSet.h"
#include "game/pacts/AbilityTag.h"

struct ChallengeAsset;
struct TurnArgs;
struct RoundEndedArgs;
class Piece;

// A goal that outlasts runs: while the manager keeps it alive it listens on the bus and awards itself the moment its
// condition holds. A kind subscribes in Activate through Listen and Deactivate takes off exactly those handlers.
class Challenge : public engine::Object {
public:
    const ChallengeAsset* AssetReference = nullptr;

    virtual ~Challenge() = default;
    virtual void Activate() {}
    virtual void Deactivate() { listeners.RemoveAll(); }
    // Every frame while active; must not complete or create a challenge.
    virtual void Tick() {}
    // A short progress text for the Lord of Greed's wager box.
    virtual std::string GetProgress() const { return ""; }

    // Completes this challenge through the manager; the object is dropped by it.
    void AwardChallenge();

    std::size_t ListenerCount() const { return listeners.Count(); }

    // The time challenges measure with this clock, seconds; a monotonic clock so that a changed system time cannot
    // award or spoil them. Tests put their own clock here.
    static double Now();
    static inline double (*ClockOverride)() = nullptr;

protected:
    template <class Event, class Class, class M>
    void Listen(Event& event, Class* self, M method) {
        listeners.Add(event, self, method);
    }

    // The shared terms the kinds are written in.
    static bool IsPlayersTurnEnd(const TurnArgs& args);
    static bool IsOpus(const Piece* piece);
    // A won last phase of an encounter against an enemy of exactly that class (its ascended form is another).
    static bool IsBossWinAgainst(const RoundEndedArgs& args, const char* enemyClass);
    static int RegisteredPactsTagged(AbilityTag tag);
    static int RegisteredPactCount();

private:
    ListenerSet listeners;
};
