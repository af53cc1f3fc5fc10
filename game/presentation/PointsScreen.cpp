/*
 * Keeps the HUD's counters, shot dots, enemy portrait and pact icons in step with the game's
 * events. Awake subscribes the handlers, and a round's start resets the counters they then change.
 * The turn timer is the exception: the player's shot starts it, Update advances it, and the end of
 * the player's turn stops it. Pact icons are rebuilt from the pact manager's list whenever a pact
 * comes or goes and when the screen opens.
 */
#include "game/presentation/PointsScreen.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/services/Mathf.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/Piece.h"
#include "game/core/Player.h"
#include "game/presentation/GameUI.h"
#include "game/pacts/PactIcon.h"
#include "game/pacts/PactManager.h"
#include "game/presentation/PieceCircle.h"
#include "game/progression/UrnScreen.h"

namespace {

void Write(const engine::Handle<engine::Label>& label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace

void PointsScreen::Awake() {
    GameScreen::Awake();
    Subscribe();
}

void PointsScreen::OnDisable() { Unsubscribe(); }

void PointsScreen::OnDestroy() { Unsubscribe(); }

void PointsScreen::Subscribe() {
    // The flag keeps each handler registered once, and lets OnDisable and OnDestroy both
    // unsubscribe without doing it twice.
    if (subscribed) return;
    subscribed = true;
    EventManager::RoundStarted.Subscribe(this, &PointsScreen::OnRoundStarted);
    EventManager::PieceFired.Subscribe(this, &PointsScreen::OnPieceFired);
    EventManager::TurnEnded.Subscribe(this, &PointsScreen::OnTurnEnded);
    EventManager::PostEliminated.Subscribe(this, &PointsScreen::OnPostEliminated);
    EventManager::PieceResistanceChanged.Subscribe(this, &PointsScreen::OnResistanceChanged);
    EventManager::PactAdded.Subscribe(this, &PointsScreen::OnPactsChanged);
    EventManager::PactRemoved.Subscribe(this, &PointsScreen::OnPactsChanged);
}

void PointsScreen::Unsubscribe() {
    if (!subscribed) return;
    subscribed = false;
    EventManager::RoundStarted.Unsubscribe(this, &PointsScreen::OnRoundStarted);
    EventManager::PieceFired.Unsubscribe(this, &PointsScreen::OnPieceFired);
    EventManager::TurnEnded.Unsubscribe(this, &PointsScreen::OnTurnEnded);
    EventManager::PostEliminated.Unsubscribe(this, &PointsScreen::OnPostEliminated);
    EventManager::PieceResistanceChanged.Unsubscribe(this, &PointsScreen::OnResistanceChanged);
    EventManager::PactAdded.Unsubscribe(this, &PointsScreen::OnPactsChanged);
    EventManager::PactRemoved.Unsubscribe(this, &PointsScreen::OnPactsChanged);
}

void PointsScreen::EnableScreen() {
    // The HUD stays closed while the urn screen is open.
    if (GameUI::Instance)
        if (UrnScreen* urn = GameUI::Instance->UrnScreen.Get(); urn && urn->ScreenEnabled()) return;
    GameScreen::EnableScreen();
    RefreshPacts();
}

void PointsScreen::OnRoundStarted(RoundStartedArgs&) {
    eliminations = 0;
    piecesRemaining = PiecesPerRound;
    resistance = 0.0f;
    turnTimer = 0.0f;
    Write(eliminationsText, "Eliminations: 0");
    // A placeholder until a shot or a resistance change brings a real value.
    Write(resistanceText, "Resistance: ~");
    Write(turnTimerText, "Turn Duration: 0.0s");
    ShowDots();
    if (engine::Image* image = enemyImage.Get()) {
        const GameManager* run = GameManager::Instance.Get();
        image->texture = portraits.For(run ? run->CurrentEnemy() : nullptr);
        image->SetEnabled(true);
    }
}

void PointsScreen::OnPieceFired(PieceFiredArgs& args) {
    Piece* piece = args.Piece.Get();
    // Shots by other owners must not use up the player's dots or start the timer.
    if (!piece || !piece->Parameters || !Player::Instance ||
        piece->Parameters->Owner.Get() != static_cast<Owner*>(Player::Instance.Get()))
        return;
    turnActive = true;
    // Each shot is timed from zero.
    turnTimer = 0.0f;
    piecesRemaining -= 1;
    ShowDots();
    ShowResistance(piece->Parameters->Resistance);
}

void PointsScreen::OnResistanceChanged(ResistanceArgs& args) { ShowResistance(args.Resistance); }

void PointsScreen::OnPostEliminated(PostEliminatedArgs&) {
    eliminations += 1;
    Write(eliminationsText, "Eliminations: " + std::to_string(eliminations));
}

void PointsScreen::OnTurnEnded(TurnArgs& args) {
    // The label keeps the final time, since Update writes it only while the turn is active.
    if (Player::Instance && args.TurnOwner.Get() == static_cast<Owner*>(Player::Instance.Get())) turnActive = false;
}


void PointsScreen::OnPactsChanged(Pact&) { RefreshPacts(); }

void PointsScreen::ShowResistance(float value) {
    resistance = value;
    // The value is a fraction: 0.25 reads "25%".
    Write(resistanceText, "Resistance: " + engine::Mathf::Format(resistance * 100.0f, "0") + "%");
}

void PointsScreen::ShowDots() {
    // With two shots left, dots 0 and 1 are lit and the rest dark; a count of zero or less darkens
    // them all.
    for (std::size_t i = 0; i < pieceCircles.size(); ++i)
        if (PieceCircle* dot = pieceCircles[i].Get()) dot->SetActivated(int(i) < piecesRemaining);
}

void PointsScreen::Update() {
    // The stats panel replaces the points panel only while left Alt is held.
    const bool stats = engine::Input::GetKey(engine::KeyCode::LEFT_ALT);
    if (statsObj) statsObj->SetActive(stats);
    if (pointsObj) pointsObj->SetActive(!stats);
    if (turnActive) {
        turnTimer += engine::Time::DeltaTime();
        Write(turnTimerText, "Turn Duration: " + engine::Mathf::Format(turnTimer, "0.0") + "s");
    }
}

void PointsScreen::RefreshPacts() {
    // Every slot is hidden first, so a removed pact leaves no icon behind.
    for (auto& slot : pactIcons)
        if (slot) slot->gameObject()->SetActive(false);
    PactManager* pacts = PactManager::Instance.Get();
    if (!pacts) return;
    std::size_t next = 0;
    for (Pact* pact : pacts->RegisteredPacts) {
        // Skipped pacts do not advance the slot index, so the icons shown follow one another
        // without a gap.
        if (!pact->AssetReference || pact->AssetReference->HasTag(AbilityTag::GENERIC)) continue;
        // Pacts beyond the number of slots are not shown.
        if (next >= pactIcons.size()) break;
        if (PactIcon* slot = pactIcons[next++].Get()) {
            slot->gameObject()->SetActive(true);
            slot->SetPact(pact, false);
        }
    }
}
