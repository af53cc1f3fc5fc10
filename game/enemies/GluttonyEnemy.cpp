/*
 * Connects the lord's feast to the turn cycle and gives him his lines. A player turn's start
 * restocks his pieces, its end feeds the leftovers to the feast, and an empty meal sets
 * oneLessOrdained, which the next restock reads. Init has to run before any line is spoken, since
 * it loads the portrait that Lines attaches and the effect name the feast uses.
 */
#include "game/enemies/GluttonyEnemy.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Time.h"
#include "game/core/EventManager.h"

SOULSHOT_REGISTER(Enemy, GluttonyEnemy);

std::vector<EnemyMessage> GluttonyEnemy::Lines(const std::string& script) const {
    return Script(DialogueFolder + script, gluttonyIdle);
}

std::string GluttonyEnemy::GetEnemyDescription(int phase) const {
    if (phase == 1) return "The Lord of Gluttony eats all of the remaining pieces at the end of each turn.";
    return "The Lord of Gluttony eats all of the remaining pieces at the end of each turn, and takes bites out of the "
           "map twice a second.";
}

void GluttonyEnemy::Init() {
    RegisterEnemy(true);
    gluttonyIdle = AuthoredValue("gluttonyIdle");
    feast.gluttonyEat = AuthoredValue("gluttonyEat");
    Listen(EventManager::TurnStarted, this, &GluttonyEnemy::OnTurnStarted);
    Listen(EventManager::TurnEnded, this, &GluttonyEnemy::OnTurnEnded);
    Listen(EventManager::RoundEnded, this, &GluttonyEnemy::OnRoundEnded);
}

engine::Routine GluttonyEnemy::Appear() {
    PlaceRandomWall();
    co_await Enemy::Appear();
    const bool later = CampaignLevelNumber() > LaterCampaignAbove;
    co_await MeetOrReturn(MetKey, enemyName, Lines("Intro"), Lines(later ? "ReturnMemories" : "ReturnSeconds"),
                          GameLevel::GLUTTONY);
    PlayEncounterMusic(FXMusic::GLUTTONY, false);
}

void GluttonyEnemy::OnTurnStarted(TurnArgs& args) {
    if (!IsPlayerTurn(args)) return;
    Restock(oneLessOrdained ? TaxedOrdainCount : 2);
    if (oneLessOrdained) Taunt(enemyName, Lines("FoodTax"), false, GameLevel::GLUTTONY);
}

void GluttonyEnemy::OnTurnEnded(TurnArgs& args) {
    if (!IsPlayerTurn(args)) return;
    const GluttonyFeast::Meal meal = feast.EatLeftovers(*this);
    // The tax is never lifted here, and it shows only at the next player turn's start, in the
    // smaller restock and the taunt that goes with it.
    if (meal.eaten == 0) {
        oneLessOrdained = true;
        return;
    }
    // The last turn's leftovers are still eaten; only the taunt is dropped.
    if (args.LastTurn) return;
    // The count is tested first: a single piece gives "Starving" even if it was ordained, while
    // three with an ordained one among them give "Luxury".
    const char* script = meal.eaten == 1 ? "Starving" : meal.ordained ? "Luxury" : "Tasty";
    Taunt(enemyName, Lines(script), false, GameLevel::GLUTTONY);
}

void GluttonyEnemy::OnRoundEnded(RoundEndedArgs&) { feast.Clear(); }

// Called in every phase, because the feast also counts down the bites already on the board; the
// flag only governs new ones.
void GluttonyEnemy::Update() { feast.Step(currentPhase == BitePhase, engine::Time::DeltaTime()); }

engine::Routine GluttonyEnemy::IncreasePhase() {
    PlaceRandomWall();
    co_await Enemy::IncreasePhase();
    co_await Speak(enemyName, Lines("PhaseTwo"), true, GameLevel::GLUTTONY);
}

engine::Routine GluttonyEnemy::Disappear(bool won) {
    co_await Enemy::Disappear(won);
    SetVictoryStat(VictoryStat, won);
    co_await SpeakRandom(enemyName, Lines(won ? "Beaten" : "Victorious"), true, GameLevel::GLUTTONY);
    co_await ShrinkOut();
}
