#pragma once
#include <exception>
#include <string_view>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/core/EventArgs.h"

class Challenge;
class Enemy;
class Pact;

// Every bus event in its fixed order, with its argument: a record by reference (shared by every listener and read
// back by the raiser), a plain value, a domain object, or nothing.
#define SOULSHOT_BUS_EVENTS(X)                                  \
    X(GameStarted, bool)                                        \
    X(SteamInitialized)                                         \
    X(ChallengeCompleted, Challenge&)                           \
    X(PieceFired, PieceFiredArgs&)                              \
    X(PieceSpawned, Piece&)                                     \
    X(PieceHit, PieceHitArgs&)                                  \
    X(PieceHitEthereal, PieceHitEtherealArgs&)                  \
    X(PieceEliminated, PieceEliminatedArgs&)                    \
    X(PostEliminated, PostEliminatedArgs&)                      \
    X(PieceScored, PieceScoredArgs&)                            \
    X(SigilAdded, Sigil&)                                       \
    X(SigilRemoved, Sigil&)                                     \
    X(SigilRegistered, SigilRegisteredArgs&)                    \
    X(SigilUnregistered, SigilUnregisteredArgs&)                \
    X(PieceFiringStarted, PieceFiringArgs&)                     \
    X(PieceHovered, PieceHoveredArgs&)                          \
    X(PieceUnhovered, PieceHoveredArgs&)                        \
    X(WallHit, WallHitArgs&)                                    \
    X(PieceIgnited, IgniteArgs&)                                \
    X(PieceBurned, BurnArgs&)                                   \
    X(PieceFlared, FlareArgs&)                                  \
    X(PostPieceFlared, PostFlareArgs&)                          \
    X(PieceResistanceChanged, ResistanceArgs&)                  \
    X(PieceStatusChangeRequest, PieceStatusChangeRequestArgs&)  \
    X(PieceStatusChanged, PieceStatusChangedArgs&)              \
    X(BoardStateChanged, BoardStateArgs&)                       \
    X(BoardScored, BoardScoreArgs&)                             \
    X(CenterScored, CenterScoreArgs&)                           \
    X(Summoned, SummonArgs&)                                    \
    X(PostSummoned, PostSummonArgs&)                            \
    X(Burst, BurstArgs&)                                        \
    X(PostBurst, PostBurstArgs&)                                \
    X(ShopItemHovered, ShopHoverArgs&)                          \
    X(ShopItemUnhovered, ShopHoverArgs&)                        \
    X(PreRandomPositionGenerated, PreRandomPositionGeneratedArgs&) \
    X(TurnStarted, TurnArgs&)                                   \
    X(TurnEnded, TurnArgs&)                                     \
    X(RoundStarted, RoundStartedArgs&)                          \
    X(RoundEnded, RoundEndedArgs&)                              \
    X(PercentageChance, PercentageChanceArgs&)                  \
    X(EnemyAppeared, Enemy&)                                    \
    X(AuraSpawned, AuraArgs&)                                   \
    X(AuraEntered, AuraArgs&)                                   \
    X(AuraExited, AuraArgs&)                                    \
    X(AuraDeactivated, AuraArgs&)                               \
    X(TrailEntered, TrailArgs&)                                 \
    X(TrailExited, TrailArgs&)                                  \
    X(BoltCreated, BoltCreatedArgs&)                            \
    X(BoltHit, BoltHitArgs&)                                    \
    X(PreSoulsChanged, PointArgs&)                              \
    X(PreAlbedoChanged, PointArgs&)                             \
    X(PreRubedoChanged, PointArgs&)                             \
    X(SoulsChanged, PointArgs&)                                 \
    X(AlbedoChanged, PointArgs&)                                \
    X(RubedoChanged, PointArgs&)                                \
    X(GoldChanged, PointArgs&)                                  \
    X(ShopEntered, bool)                                        \
    X(PreShopTagsSelected, ShopTagArgs&)                        \
    X(ShopTagsSelected, ShopTagArgs&)                           \
    X(ShopPrePactSelection, ShopPactArgs&)                      \
    X(UpgradeComplete, UpgradeArgs&)                            \
    X(RuravSpun)                                                \
    X(UpgradeCostCalculated, UpgradeCostCalculatedArgs&)        \
    X(PactTypesDisplayed, PactTypesDisplayedArgs&)              \
    X(PactAdded, Pact&)                                         \
    X(PactRemoved, Pact&)

// The game's one event bus. The events belong to the class, not to the scene object: they are made once, in the
// order above, and live for the whole process; the scene object only clears them when it goes.
class EventManager : public engine::Component {
public:
    static inline engine::Handle<EventManager> Instance;

    void Awake() override { Instance = this; }
    // The scene is ending or reloading: nothing of it may stay subscribed.
    void OnDestroy() override { ClearListeners(); }

#define SOULSHOT_DECLARE_EVENT(name, ...) static inline engine::Event<__VA_ARGS__> name;
    SOULSHOT_BUS_EVENTS(SOULSHOT_DECLARE_EVENT)
#undef SOULSHOT_DECLARE_EVENT

    static constexpr int EventCount = 66;

    // The prefixes of the guarded raises' error lines.
    static constexpr std::string_view TurnStartedError = "Error in TURN STARTED: ";
    static constexpr std::string_view TurnEndedError = "Error in TURN ENDED: ";
    static constexpr std::string_view PieceFiredError = "Error in PIECE FIRED: ";

    // Removes every listener of every event.
    static void ClearListeners();

    // Calls f(name, event) for every event, in order.
    template <class F>
    static void ForEachEvent(F&& f) {
#define SOULSHOT_VISIT_EVENT(name, ...) f(std::string_view(#name), name);
        SOULSHOT_BUS_EVENTS(SOULSHOT_VISIT_EVENT)
#undef SOULSHOT_VISIT_EVENT
    }

    // A raise whose listener's exception is logged as prefix + message + " " + stack trace, after which play goes
    // on as if the raise had completed (the listeners after the thrower are not called).
    template <class... A>
    static void RaiseGuarded(engine::Event<A...>& event, std::string_view errorPrefix,
                             std::type_identity_t<A>... args) {
        try {
            event.Raise(args...);
        } catch (const std::exception& e) {
            LogGuardedError(errorPrefix, &e);
        } catch (...) {
            LogGuardedError(errorPrefix, nullptr);
        }
    }

private:
    static void LogGuardedError(std::string_view prefix, const std::exception* e);
};
