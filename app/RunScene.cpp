/*
 * Puts the scene of a whole run together in code: camera, managers, table and board first, then
 * the interface under one canvas. BuildRunScene drives the Build helpers, and its order matters:
 * templates are registered before they are instantiated, and the canvas stays inactive until its
 * screens exist. The helpers store the parts they make in the fields of game components and attach
 * callbacks that check their handles. The autoplay and scripted-hand scenes are this same scene
 * plus one driver component. AutoPlayer works from its Update, acting through the player and the
 * screens, and ends the application itself.
 */
#include "app/RunScene.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "app/CodexLayout.h"
#include "app/MasteryLayout.h"
#include "app/DialogueBoxLayout.h"
#include "app/HudLayout.h"
#include "app/IntroLayout.h"
#include "app/MiniBoards.h"
#include "app/NotificationLayout.h"
#include "app/OptionsLayout.h"
#include "app/TableLayout.h"
#include "app/GreedBoxChoice.h"
#include "app/OfferChoice.h"
#include "app/SelectionChoice.h"
#include "app/ScriptedHand.h"
#include "app/ShopScreenLayout.h"
#include "app/TouchStickLayout.h"
#include "app/UrnLayout.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/AnimationCurve.h"
#include "engine/ui/PointerHandler.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/services/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/content/BoardContent.h"
#include "game/board/BoardManager.h"
#include "game/core/EventManager.h"
#include "game/core/Game.h"
#include "game/board/GameBoard.h"
#include "game/board/GameBoardGenerator.h"
#include "game/content/GeneratorTemplates.h"
#include "game/core/GameManager.h"
#include "game/core/GameResources.h"
#include "game/save/GameState.h"
#include "game/core/GamemodeAsset.h"
#include "game/presentation/LoadManager.h"
#include "game/core/Main.h"
#include "game/core/Piece.h"
#include "game/core/Player.h"
#include "game/core/PointManager.h"
#include "game/content/RunContent.h"
#include "game/enemies/Enemy.h"
#include "game/debug/DebuffDebugKey.h"
#include "game/modifiers/ArtifactManager.h"
#include "game/content/SecondFloorContent.h"
#include "game/content/UpgradeModels.h"
#include "game/pacts/PactManager.h"
#include "game/modifiers/ChallengeManager.h"
#include "game/progression/MasteryIcon.h"
#include "game/modifiers/DebuffManager.h"
#include "game/modifiers/DomainManager.h"
#include "game/modifiers/Lockbox.h"
#include "game/modifiers/SigilManager.h"
#include "game/content/LockboxTemplate.h"
#include "game/modifiers/Upgrade.h"
#include "game/modifiers/UpgradeManager.h"
#include "game/presentation/CameraShake.h"
#include "game/presentation/EnemyScreen.h"
#include "game/presentation/FXManager.h"
#include "game/presentation/FixedAspectRatio.h"
#include "game/presentation/GameCamera.h"
#include "game/presentation/GameUI.h"
#include "game/presentation/GenericMessageScreen.h"
#include "game/presentation/InteractionManager.h"
#include "game/presentation/Leaderboards.h"
#include "game/presentation/MainMenu.h"
#include "game/presentation/MobileScreen.h"
#include "game/presentation/MultiplayerScreen.h"
#include "game/presentation/MusicManager.h"
#include "game/presentation/NotificationScreen.h"
#include "game/presentation/PointsScreen.h"
#include "game/presentation/RoundEndScreen.h"
#include "game/presentation/TableScroll.h"
#include "game/presentation/TutorialScreen.h"
#include "game/presentation/TypeOverTime.h"
#include "game/presentation/UIScroll.h"
#include "game/presentation/ScaleOnAppear.h"
#include "game/progression/RouletteScreen.h"
#include "game/modifiers/UpgradeAsset.h"
#include "game/progression/Urn.h"
#include "game/pacts/PactIcon.h"
#include "game/progression/UrnScreen.h"
#include "game/progression/Map.h"
#include "game/progression/MiniPlayer.h"
#include "game/progression/Roulette.h"
#include "game/progression/Shop.h"
#include "game/progression/StatsManager.h"
#include "game/progression/CampaignMode.h"
#include "game/progression/ChooseMode.h"
#include "game/progression/DailyRunMode.h"
#include "game/content/ModeLists.h"
#include "engine/platform/ContentReader.h"
#include "game/progression/SteamPlayer.h"
#include "game/progression/ShopScreen.h"

namespace {

// This and the next constant reach the rules through Game's PlayerPiecesPerRound and
// EnemyPiecesPerRound, set in BuildRunScene.
constexpr int ShotsPerRound = 4;        // the player's turns in a round
constexpr int EnemyTurnsPerRound = 4;   // the enemy's turns in a round
const glm::vec4 kInk{0.95f, 0.92f, 0.85f, 1.0f};
const glm::vec4 kGold{1.0f, 0.8f, 0.25f, 1.0f};
const glm::vec4 kButton{0.55f, 0.16f, 0.14f, 1.0f};
// Set by SetAutoplayLeaveAfter and read by AutoPlayer::Update. Zero or less, as here, switches the
// early leave off.
int autoplayLeaveAfter = -1;  // encounters

// Aims the player's shots by itself: the Opus goes down at the bottom of the board and is flicked at the enemy disc
// nearest to it.
glm::vec3 NearestEnemyDirection(const glm::vec3& from) {
    GameBoard* board = GameBoard::Instance.Get();
    // The answer when there is no board or no enemy piece on it: straight up the board, away from
    // the player's side.
    glm::vec3 best(0.0f, 0.0f, 1.0f);
    float bestDistance = std::numeric_limits<float>::max();
    if (!board) return best;
    for (Piece* piece : board->GetPieces(Enemy::Instance.Get())) {
        glm::vec3 d = piece->transform().Position() - from;
        // Heights are ignored, so the result is a level direction of length one and the nearest
        // piece is judged on the plane of the board.
        d.y = 0.0f;
        const float distance = glm::length(d);
        // A piece right at the starting point is passed over, since dividing by its distance would
        // give no usable direction.
        if (distance > 1e-4f && distance < bestDistance) {
            bestDistance = distance;
            best = d / distance;
        }
    }
    return best;
}

glm::vec3 PlacementPoint() {
    GameBoard* board = GameBoard::Instance.Get();
    if (!board) return glm::vec3(0.0f, 0.0f, -1.0f);
    return board->GetBoardVector(BoardQuadrant::BOTTOM) * (0.5f * (board->MinPieceDist + board->MaxPieceDist));
}

// The enemy's name and the behaviours it carries: "Challenge Enemy: Siren's Song".
std::string EnemyLabel(const Enemy* enemy) {
    // Accepts null, because the round report asks for a label even when no enemy is current. An
    // enemy with an empty name is called "an enemy".
    if (!enemy) return "no enemy";
    std::string label = enemy->GetEnemyName().empty() ? "an enemy" : enemy->GetEnemyName();
    // The first behaviour follows a colon and the later ones a comma, so two of them read "Name:
    // first, second".
    for (std::size_t i = 0; i < enemy->enemyBehaviors.size(); ++i)
        label += (i == 0 ? ": " : ", ") + enemy->enemyBehaviors[i]->BehaviorName;
    return label;
}

// Plays a whole run with no one at the controls: places and aims every shot, flicks at a target between rounds
// (in the shop, at the Pact Crystal while its gold pays for it), takes the first pact offered it can hold, goes on at every round-end screen, and reports each round, each flick and the run's end
// on standard output.
class AutoPlayer : public engine::Component {
public:
    void Start() override {
        // Subscribed before the run is entered below, so the first turn and the first round are
        // heard too. OnDestroy undoes both.
        EventManager::TurnStarted.Subscribe(this, &AutoPlayer::OnTurnStarted);
        EventManager::RoundEnded.Subscribe(this, &AutoPlayer::OnRoundEnded);
        const auto& modes = GamemodeAsset::LoadAll();
        // Nothing can be played without a gamemode or a menu, so this ends the application with
        // exit code 1 instead of waiting forever.
        if (modes.empty() || !MainMenu::Instance) {
            engine::Log::Error("Autoplay has no gamemode or no menu to start from.");
            engine::Application::Quit(1);
            return;
        }
        // A saved run is continued in preference to starting a new one. The index counts from 0,
        // hence the + 1 in the printed encounter.
        if (GameResources::CurrentGameState) {
            std::printf("continue: encounter %d\n", GameResources::CurrentGameState->AggregatedIndex + 1);
            std::fflush(stdout);
            MainMenu::Instance->LoadGame();
            // The early leave counts encounters from here, so a continued run plays the requested
            // number more. A new run keeps the initial 0.
            startedAt = GameResources::CurrentGameState->AggregatedIndex;
        } else {
            // The main campaign; the ascended descents beside it in the folder are for later runs.
            const GamemodeAsset* campaign = GamemodeAsset::Find("Campaign");
            // Falls back to the first gamemode if the campaign is not found; the test for an empty
            // list above makes front() valid.
            MainMenu::Instance->EnterGame(campaign ? campaign : &modes.front(), false);
        }
    }
    void OnDestroy() override {
        EventManager::TurnStarted.Unsubscribe(this, &AutoPlayer::OnTurnStarted);
        EventManager::RoundEnded.Unsubscribe(this, &AutoPlayer::OnRoundEnded);
    }
    // Runs once a frame and answers whatever is waiting: a flick between rounds, the player's
    // placement or shot, then the open screens. The end-of-run checks come last. The groups are
    // independent, so more than one can act in the same frame.
    void Update() override {
        // An empty result means there is nothing to flick at this frame.
        if (std::optional<MiniShot> flick = ChooseMiniShot()) {
            flick->shooter->ScriptShot(flick->direction, flick->strength);
            std::printf("between rounds: a flick at the %s\n", flick->target->name.c_str());
            std::fflush(stdout);
        }
        if (Player* player = Player::Instance.Get()) {
            // The state can outlast the frame in which the placement is scripted; the placed flag
            // keeps it to one placement a turn until OnTurnStarted clears it.
            if (player->CurrentState == PlayerState::PLACING && player->FiringNewPiece() && !placed) {
                player->ScriptPlacement(PlacementPoint());
                placed = true;
            } else if (player->CurrentState == PlayerState::FIRING && !shot && player->CurrentPiece()) {
                // Aimed from where the piece lies now rather than from the point that was asked
                // for, and shot at full strength.
                const glm::vec3 from = player->CurrentPiece()->transform().Position();
                player->ScriptShot(NearestEnemyDirection(from), player->maxFiringStrength);
                shot = true;
            }
        }
        if (GameUI* ui = GameUI::Instance.Get()) {
            if (ShopScreen* offer = ui->ShopScreen.Get())
                if (std::optional<OfferChoice> choice = OfferChoice::For(*offer)) {
                    // Only a card or a skip is reported. Choosing a tag or cancelling a sell view
                    // prints nothing, though it is still applied below. The asset is read for a
                    // card alone, the kind it belongs to.
                    if (choice->kind == OfferChoice::Kind::CARD)
                        std::printf("pact offer: took %s\n", choice->asset->DisplayName.c_str());
                    else if (choice->kind == OfferChoice::Kind::SKIP)
                        std::printf("pact offer: skipped\n");
                    std::fflush(stdout);
                    choice->Apply(*offer);
                }
            if (RoundEndScreen* tally = ui->RoundEndScreen.Get();
                tally && tally->nextButton && tally->nextButton->gameObject()->ActiveSelf())
                tally->Next();
            // A pact selection (an enemy's or an upgrade's) is answered with the first pact it shows.
            if (UrnScreen* urn = ui->UrnScreen.Get())
                if (PactIcon* icon = SelectionChoice::For(*urn)) {
                    // Printed before the selection is made, while the icon still shows the pact
                    // that is being picked.
                    std::printf("pact selection: picked %s\n", icon->ReferencePact->PactName.c_str());
                    std::fflush(stdout);
                    icon->Selected();
                }
            // The Greed layer's boxes over the board: the dialogue offer, the wager, the CEO's challenge and fee.
            if (std::optional<GreedBoxChoice> box = GreedBoxChoice::For()) {
                std::printf("greed box: %s\n", box->what);
                std::fflush(stdout);
                box->Apply();
            }
            // The roulette's prize is taken.
            if (RouletteScreen* prize = ui->RouletteScreen.Get();
                prize && prize->ScreenEnabled() && prize->CurrentUpgrade()) {
                std::printf("roulette: won %s\n", prize->CurrentUpgrade()->DisplayName.c_str());
                std::fflush(stdout);
                prize->Confirm();
            }
            // A message (the Devil's Curse) is closed as its button would close it.
            if (GenericMessageScreen* message = ui->GenericMessageScreen.Get(); message && message->ScreenEnabled())
                message->DisableScreen();
            // Lines that wait for a click are clicked away.
            if (EnemyScreen* box = ui->EnemyScreen.Get(); box && box->DisplayingMessage()) {
                // A message may be typed in the small box or the fullscreen one, so both
                // typewriters are tried; either may be absent.
                for (TypeOverTime* typewriter : {box->descTextMinimized.Get(), box->descTextFullscreen.Get()})
                    if (typewriter && typewriter->MessageActive()) typewriter->Clicked = true;
            }
        }
        // Remembers that the menu has been hidden at least once. Without it, the menu showing at
        // startup would be taken for a run that has already come back.
        if (MainMenu::Instance && !MainMenu::Instance->ContentActive()) leftMenu = true;
        if (!ended && leftMenu && MainMenu::Instance && MainMenu::Instance->ContentActive() && rounds == 0) {
            // Back at the menu without a round played: the run could not start (its reasons are logged above).
            ended = true;
            // Exit code 1 sets this apart from a run that was played to its end, which quits with
            // the default code.
            engine::Log::Error("Autoplay: the run ended before its first round; nothing was played.");
            engine::Application::Quit(1);
        }
        // The save comes right after the indexes advance, before the table turns to the map: by the next frame the
        // file holds the run.
        if (GameManager* gm = GameManager::Instance.Get(); !ended && autoplayLeaveAfter > 0 &&
                                                          gm->aggregatedIndex - startedAt >= autoplayLeaveAfter &&
                                                          !gm->CurrentEnemy()) {
            // Example: with a limit of 2 and a start at index 3, this is reached once the index is
            // 5 and no enemy is current, and the line names encounter 6. Setting ended keeps the
            // check below from reporting the run a second time.
            ended = true;
            std::printf("left the run, saved before encounter %d\n", gm->aggregatedIndex + 1);
            std::fflush(stdout);
            engine::Application::Quit();
        }
        // The menu is back after at least one round, so the run is over. The last round's result
        // decides whether it is called a victory or a defeat.
        if (!ended && MainMenu::Instance && MainMenu::Instance->ContentActive() && rounds > 0) {
            ended = true;
            std::printf("run over: %s after %d rounds\n", lastWon ? "victory" : "defeat", rounds);
            std::fflush(stdout);
            engine::Application::Quit();
        }
    }

private:
    // Both flags are cleared together, and only for the player's own turn, so an enemy turn does
    // not open another shot.
    void OnTurnStarted(TurnArgs& args) {
        if (args.TurnOwner && args.TurnOwner.Get() == Player::Instance.Get()) placed = shot = false;
    }
    // Besides printing the report, this keeps the two values Update relies on at the end: the
    // number of rounds and the result of the latest one.
    void OnRoundEnded(RoundEndedArgs& args) {
        GameManager* gm = GameManager::Instance.Get();
        ++rounds;
        lastWon = args.Result == RoundResult::WIN;
        // The indexes count from 0, so encounters are printed one higher; with no GameManager the
        // line shows encounter 0 and phase 0. The casts match the scores to %lld.
        std::printf("round %d: encounter %d (%s), phase %d, score %lld, goal %lld, %s\n", rounds,
                    gm ? gm->aggregatedIndex + 1 : 0, EnemyLabel(gm ? gm->CurrentEnemy() : nullptr).c_str(),
                    gm ? gm->currentPhase : 0, (long long)args.ScoreGained, (long long)args.ScoreToAttain,
                    lastWon ? "won" : "lost");
        if (PactManager* pacts = PactManager::Instance.Get(); pacts && !pacts->RegisteredPacts.empty()) {
            std::string held;
            for (const Pact* pact : pacts->RegisteredPacts)
                held += (held.empty() ? "" : ", ") + pact->PactName + " " + std::to_string(pact->Level());
            // The pacts are joined as name and level, for example "First 1, Second 3", and the
            // line is left out when none are held.
            std::printf("  pacts held: %s\n", held.c_str());
        }
        std::fflush(stdout);
    }

    // Whether this turn's placement has been scripted; shot below does the same for the flick.
    bool placed = false;
    bool leftMenu = false;  // the menu has made way for a run
    bool shot = false;
    int startedAt = 0;  // the encounter the run started at this session
    // Rounds ended in this session. Zero is what tells a run that failed to start from one that
    // finished.
    int rounds = 0;
    bool lastWon = false;
    // Set when quitting is requested, because Update may still run before the application stops
    // and must not report the end twice.
    bool ended = false;
};

// Interface building blocks, in canvas units from the parent's centre.
engine::RectTransform* Widget(engine::Scene& scene, const char* name, engine::Transform* parent, glm::vec2 at,
                              glm::vec2 size) {
    // Returns the rectangle so that callers can add their graphic to the same object, as Text and
    // Box do.
    auto* rect = scene.CreateObject(name, parent)->AddComponent<engine::RectTransform>();
    rect->anchoredPosition = at;
    rect->sizeDelta = size;
    return rect;
}

// The default size suits a one-line heading; longer texts and narrow columns pass their own.
engine::Label* Text(engine::Scene& scene, const char* name, engine::Transform* parent, const std::string& text,
                    glm::vec2 at, float fontSize, glm::vec4 color = kInk, glm::vec2 size = glm::vec2(700.0f, 90.0f)) {
    auto* label = Widget(scene, name, parent, at, size)->gameObject()->AddComponent<engine::Label>(text);
    label->fontSize = fontSize;
    label->color = color;
    return label;
}

engine::Image* Box(engine::Scene& scene, const char* name, engine::Transform* parent, glm::vec2 at, glm::vec2 size,
                   glm::vec4 color, bool rounded = false) {
    auto* image = Widget(scene, name, parent, at, size)->gameObject()->AddComponent<engine::Image>();
    image->color = color;
    image->rounded = rounded;
    return image;
}

// A button with a face of 420 by 96 and a centred word. The action is subscribed at once, so
// callers that need the button to exist first must add a listener afterwards, as the mastery
// button does.
engine::Button* MenuButton(engine::Scene& scene, const char* name, engine::Transform* parent, const std::string& text,
                           glm::vec2 at, std::function<void()> onClick) {
    engine::Image* face = Box(scene, name, parent, at, glm::vec2(420.0f, 96.0f), kButton, true);
    auto* button = face->gameObject()->AddComponent<engine::Button>();
    button->onClick.Subscribe(engine::ListenerKey(button), std::move(onClick));
    auto* label = Text(scene, "Text", &face->transform(), text, glm::vec2(0.0f), 44.0f);
    // The word lies over the face; switching off its raycast lets the pointer reach the face,
    // which carries the button.
    label->raycastTarget = false;
    return button;
}

// Runs an action each time its object is shown: the run chooser starts on its first panel.
class EnableAction : public engine::Component {
public:
    std::function<void()> onEnable;
    void OnEnable() override {
        // The action is assigned after the component has been added, so the object may be enabled
        // while it is still empty.
        if (onEnable) onEnable();
    }
};

// An empty child that fills its parent, used as the root of one page that is shown or hidden as a
// whole.
engine::GameObject* Panel(engine::Scene& scene, const char* name, engine::Transform* parent) {
    engine::GameObject* panel = scene.CreateObject(name, parent);
    panel->AddComponent<engine::RectTransform>()->Stretch();
    return panel;
}

// Arrow buttons either side of a line of text.
void Stepper(engine::Scene& scene, engine::Transform* parent, float y, std::function<void()> previous,
             std::function<void()> next) {
    // The sign gives both place and meaning: -1 is the arrow at x = -560 that steps back, 1 the
    // arrow at 560 that steps forward.
    for (int side : {-1, 1}) {
        engine::Image* face =
            Box(scene, side < 0 ? "Previous" : "Next", parent, glm::vec2(side * 560.0f, y), glm::vec2(90.0f, 90.0f),
                kButton, true);
        auto* button = face->gameObject()->AddComponent<engine::Button>();
        button->onClick.Subscribe(engine::ListenerKey(button), side < 0 ? previous : next);
        Text(scene, "Text", &face->transform(), side < 0 ? "<" : ">", glm::vec2(0.0f), 48.0f)->raycastTarget = false;
    }
}

// The three panels under the menu's run chooser: the mode chooser, the campaign picker and the daily run, with the
// authored lists of "Tuning/ModeLists".
void BuildModeChooser(engine::Scene& scene, MainMenu& menu) {
    // Expects menu.chooseGamemode and menu.main to be set already, which BuildMenu does before
    // calling. The names in the lists are resolved to assets here, and a name without an asset is
    // logged and left out, so the pickers hold no null entries from them.
    const ModeLists lists = ModeLists::Read(engine::ContentReader::Open(ModeLists::Resource));
    // The manager's two lists differ: availableDomains takes whatever LoadAll yields,
    // playableDomains only the names in the mode lists. Addresses are stored, so the loaded assets
    // have to outlive the manager. Without a manager this step is skipped and the panels are still
    // built.
    if (DomainManager* domains = DomainManager::Instance.Get()) {
        for (const auto& [name, asset] : DomainAsset::LoadAll()) domains->availableDomains.push_back(&asset);
        for (const std::string& name : lists.PlayableDomains) {
            if (const DomainAsset* asset = DomainAsset::Find(name)) domains->playableDomains.push_back(asset);
            else engine::Log::Error("The campaign picker's domain " + name + " has no asset; it is left out.");
        }
    }
    engine::Transform* root = &menu.chooseGamemode->transform();
    engine::GameObject* modes = Panel(scene, "ChooseMode", root);
    engine::GameObject* campaign = Panel(scene, "CampaignMode", root);
    engine::GameObject* daily = Panel(scene, "DailyRunMode", root);
    // The callbacks below hold these handles rather than raw pointers, so a click after a panel is
    // gone does nothing.
    const engine::Handle<engine::GameObject> modesPanel(modes), campaignPanel(campaign), dailyPanel(daily);
    const engine::Handle<engine::GameObject> chooser(menu.chooseGamemode.Get()), mainPanel(menu.main.Get());
    // Opening the chooser resets it to the mode page, whichever page was left open before. The
    // other two are hidden first, so the pages do not show together.
    root->gameObject().AddComponent<EnableAction>()->onEnable = [modesPanel, campaignPanel, dailyPanel] {
        if (campaignPanel) campaignPanel->SetActive(false);
        if (dailyPanel) dailyPanel->SetActive(false);
        if (modesPanel) modesPanel->SetActive(true);
    };

    // The mode chooser.
    campaign->SetActive(false);
    // The pages are hidden before their components are added, so those do not wake until their
    // fields are filled. The mode page comes back through the EnableAction above.
    daily->SetActive(false);
    modes->SetActive(false);
    auto* choose = modes->AddComponent<ChooseMode>();
    // ChooseMode gets the main panel, its own page and the daily page, since opening the daily run
    // goes through the component and not through a plain switch of pages.
    choose->main = menu.main;
    choose->chooseMode = modes;
    choose->dailyRun = daily;
    const engine::Handle<ChooseMode> chooseHandle(choose);
    Text(scene, "Heading", &modes->transform(), "CHOOSE A MODE", glm::vec2(0.0f, 260.0f), 56.0f);
    MenuButton(scene, "Campaign", &modes->transform(), "CAMPAIGN", glm::vec2(0.0f, 100.0f),
               [modesPanel, campaignPanel] {
                   if (modesPanel) modesPanel->SetActive(false);
                   if (campaignPanel) campaignPanel->SetActive(true);
               });
    // The campaign button swaps the pages itself, whereas this one asks ChooseMode. The component
    // also keeps the button.
    choose->dailyRunButton = MenuButton(scene, "DailyRun", &modes->transform(), "DAILY RUN", glm::vec2(0.0f, -40.0f),
                                        [chooseHandle] {
                                            if (chooseHandle) chooseHandle->OpenDailyRun();
                                        });
    // The mark and the cross share one spot at (260, -40) on the daily run button, so they are
    // alternatives; which one shows is left to ChooseMode.
    choose->checkmark = Box(scene, "Checkmark", &modes->transform(), glm::vec2(260.0f, -40.0f), glm::vec2(56.0f, 56.0f),
                            glm::vec4(0.25f, 0.7f, 0.3f, 1.0f), true);
    Text(scene, "Mark", &choose->checkmark->transform(), "<b>DONE</b>", glm::vec2(0.0f), 20.0f);
    choose->x = Box(scene, "X", &modes->transform(), glm::vec2(260.0f, -40.0f), glm::vec2(56.0f, 56.0f),
                    glm::vec4(0.45f, 0.12f, 0.12f, 1.0f), true);
    Text(scene, "Mark", &choose->x->transform(), "<b>X</b>", glm::vec2(0.0f), 32.0f);
    // Starts empty and is handed to the component, which owns what it says.
    choose->resetText = Text(scene, "Reset", &modes->transform(), "", glm::vec2(0.0f, -130.0f), 32.0f,
                             glm::vec4(0.7f, 0.7f, 0.75f, 1.0f));
    MenuButton(scene, "Back", &modes->transform(), "BACK", glm::vec2(0.0f, -300.0f), [chooser] {
        if (chooser) chooser->SetActive(false);
    });

    // The campaign picker.
    auto* picker = campaign->AddComponent<CampaignMode>();
    // An unknown identifier costs one entry and a log line, and the picker goes on with the
    // others.
    for (const std::string& identifier : lists.CampaignGamemodes) {
        if (const GamemodeAsset* mode = GamemodeAsset::Find(identifier)) picker->gamemodes.push_back(mode);
        else engine::Log::Error("The campaign picker's gamemode " + identifier + " has no asset; it is left out.");
    }
    const engine::Handle<CampaignMode> pick(picker);
    engine::Transform* c = &campaign->transform();
    Text(scene, "Heading", c, "CAMPAIGN", glm::vec2(0.0f, 360.0f), 56.0f);
    picker->gamemodeNameText = Text(scene, "GamemodeName", c, "", glm::vec2(0.0f, 230.0f), 48.0f, kGold);
    picker->gamemodeDescText = Text(scene, "GamemodeDescription", c, "", glm::vec2(0.0f, 160.0f), 30.0f, kInk,
                                    glm::vec2(1000.0f, 60.0f));
    // The arrows share the height of the name they change: 230 for the gamemode here, 40 for the
    // domain below.
    Stepper(scene, c, 230.0f, [pick] { if (pick) pick->PreviousGamemode(); }, [pick] { if (pick) pick->NextGamemode(); });
    picker->domainNameText = Text(scene, "DomainName", c, "", glm::vec2(0.0f, 40.0f), 48.0f, kGold);
    picker->domainDescText = Text(scene, "DomainDescription", c, "", glm::vec2(0.0f, -30.0f), 30.0f, kInk,
                                  glm::vec2(1000.0f, 60.0f));
    Stepper(scene, c, 40.0f, [pick] { if (pick) pick->PreviousDomain(); }, [pick] { if (pick) pick->NextDomain(); });
    MenuButton(scene, "Descend", c, "DESCEND", glm::vec2(0.0f, -170.0f), [pick] {
        if (pick) pick->Descend();
    });
    // Goes back one step to the mode page; the chooser itself stays open.
    MenuButton(scene, "Back", c, "BACK", glm::vec2(0.0f, -290.0f), [modesPanel, campaignPanel] {
        if (campaignPanel) campaignPanel->SetActive(false);
        if (modesPanel) modesPanel->SetActive(true);
    });

    // The daily run.
    auto* today = daily->AddComponent<DailyRunMode>();
    for (const std::string& name : lists.DailyRunDomains) {
        if (const DomainAsset* asset = DomainAsset::Find(name)) today->dailyRunDomains.push_back(*asset);
        else engine::Log::Error("The daily run's domain " + name + " has no asset; it is left out.");
    }
    // May be null. That is only logged, and the page is built all the same, so its Back button
    // still works.
    today->dailyRunGamemode = GamemodeAsset::Find(lists.DailyRunGamemode);
    if (!today->dailyRunGamemode) engine::Log::Error("The daily run's gamemode " + lists.DailyRunGamemode + " is missing.");
    const engine::Handle<DailyRunMode> todayHandle(today);
    engine::Transform* d = &daily->transform();
    Text(scene, "Heading", d, "DAILY RUN", glm::vec2(0.0f, 360.0f), 56.0f);
    today->dailyRunChallengeName1 = Text(scene, "Domain1", d, "", glm::vec2(0.0f, 230.0f), 44.0f, kGold);
    today->dailyRunChallengeDescription1 =
        Text(scene, "Description1", d, "", glm::vec2(0.0f, 170.0f), 30.0f, kInk, glm::vec2(1000.0f, 60.0f));
    today->dailyRunChallengeName2 = Text(scene, "Domain2", d, "", glm::vec2(0.0f, 80.0f), 44.0f, kGold);
    today->dailyRunChallengeDescription2 =
        Text(scene, "Description2", d, "", glm::vec2(0.0f, 20.0f), 30.0f, kInk, glm::vec2(1000.0f, 60.0f));
    today->resetText = Text(scene, "Reset", d, "", glm::vec2(0.0f, -80.0f), 32.0f, glm::vec4(0.7f, 0.7f, 0.75f, 1.0f),
                            glm::vec2(700.0f, 100.0f));
    MenuButton(scene, "Descend", d, "DESCEND", glm::vec2(0.0f, -200.0f), [todayHandle] {
        if (todayHandle) todayHandle->Descend();
    });
    // Unlike the campaign's Back, this also switches the main panel on, so the way back holds even
    // if it was hidden on the way in. The mode page is restored with it.
    MenuButton(scene, "Back", d, "BACK", glm::vec2(0.0f, -320.0f), [modesPanel, dailyPanel, mainPanel] {
        if (dailyPanel) dailyPanel->SetActive(false);
        if (mainPanel) mainPanel->SetActive(true);
        if (modesPanel) modesPanel->SetActive(true);
    });
}

// Builds the menu's pages under one content object. Later siblings draw over earlier ones, so the
// codex, the mastery tree, the run chooser and the overwrite prompt are made after the main panel
// they cover. The Continue button is also handed back through loadButton, because BuildRunScene
// passes it on to Main.
void BuildMenu(engine::Scene& scene, engine::Transform* canvas, engine::Handle<engine::Button>& loadButton) {
    // Inactive until the canvas starts and shows it.
    engine::GameObject* menuObject = scene.CreateObject("MainMenu", canvas);
    menuObject->SetActive(false);
    auto* menu = menuObject->AddComponent<MainMenu>();
    menu->gameObject()->AddComponent<engine::RectTransform>()->Stretch();
    menu->content = scene.CreateObject("MenuContent", &menu->transform());
    menu->content->AddComponent<engine::RectTransform>()->Stretch();
    menu->content->AddComponent<engine::Image>()->color = glm::vec4(0.05f, 0.03f, 0.06f, 0.94f);
    Text(scene, "Title", &menu->content->transform(), "<b>SOULSHOT</b>", glm::vec2(0.0f, 300.0f), 120.0f, kGold,
         glm::vec2(1200.0f, 160.0f));
    // Captured by the buttons below in place of the raw pointer, and tested on each click.
    const engine::Handle<MainMenu> m(menu);

    menu->main = scene.CreateObject("MenuMain", &menu->content->transform());
    menu->main->AddComponent<engine::RectTransform>()->Stretch();
    engine::Transform* panel = &menu->main->transform();
    MenuButton(scene, "NewRun", panel, "NEW RUN", glm::vec2(0.0f, 60.0f), [m] {
        if (m) m->EnterButtonPressed();
    });
    loadButton = MenuButton(scene, "Continue", panel, "CONTINUE", glm::vec2(0.0f, -60.0f), [m] {
        if (m) m->LoadGame();
    });
    menu->loadButton = loadButton;
    // Built under the content rather than the main panel, so it is a page of its own that the
    // button merely switches on.
    const engine::Handle<engine::GameObject> codex(CodexLayout::Build(scene, menu->content.Get()).root);
    MenuButton(scene, "Codex", panel, "CODEX", glm::vec2(0.0f, -180.0f), [codex] {
        if (codex) codex->SetActive(true);
    });
    // Beside the codex: the challenge tree, with a badge while a completion is news.
    const engine::Handle<engine::GameObject> mastery(
        MasteryLayout::Build(scene, menu->content.Get(), codex.Get()).root);
    // The action is empty at first, because the real one needs the MasteryIcon that is added to
    // this very button a few steps further down.
    engine::Button* masteryButton = MenuButton(scene, "Mastery", panel, "MASTERY", glm::vec2(470.0f, -180.0f), [] {});
    engine::Image* badge = Box(scene, "Badge", &masteryButton->transform(), glm::vec2(190.0f, 40.0f),
                               glm::vec2(34.0f, 34.0f), kGold, true);
    // The badge sits on the button's corner and must not take clicks meant for it.
    badge->raycastTarget = false;
    auto* news = masteryButton->gameObject()->AddComponent<MasteryIcon>();
    news->img = badge;
    const engine::Handle<MasteryIcon> newsHandle(news);
    // Opening the tree counts as having seen the news, so the badge is cleared before the tree is
    // shown.
    masteryButton->onClick.Subscribe(engine::ListenerKey(news), [mastery, newsHandle] {
        if (newsHandle) newsHandle->Clear();
        if (mastery) mastery->SetActive(true);
    });
    MenuButton(scene, "Quit", panel, "QUIT", glm::vec2(0.0f, -300.0f), [m] {
        if (m) m->Quit();
    });
    auto* links = Text(scene, "Links", panel, "brackenfold.games", glm::vec2(0.0f, -420.0f), 28.0f,
                       glm::vec4(0.7f, 0.7f, 0.75f, 1.0f));
    // The label itself carries the button, so the text is clickable without a face behind it.
    links->gameObject()->AddComponent<engine::Button>()->onClick.Subscribe(engine::ListenerKey(links), [m] {
        if (m) m->OpenBrackenfold();
    });

    // The run chooser: the campaign or the daily run, each with its own picker.
    menu->chooseGamemode = scene.CreateObject("ChooseGamemode", &menu->content->transform());
    menu->chooseGamemode->AddComponent<engine::RectTransform>()->Stretch();
    menu->chooseGamemode->AddComponent<engine::Image>()->color = glm::vec4(0.05f, 0.03f, 0.06f, 1.0f);
    // Filled while the menu above it is inactive and then hidden, so the EnableAction in it runs
    // when the chooser is opened and not during building.
    BuildModeChooser(scene, *menu);
    menu->chooseGamemode->SetActive(false);

    // Before a new run replaces the saved one.
    menu->overwriteMenu = scene.CreateObject("Overwrite", &menu->content->transform());
    menu->overwriteMenu->AddComponent<engine::RectTransform>()->Stretch();
    menu->overwriteMenu->AddComponent<engine::Image>()->color = glm::vec4(0.05f, 0.03f, 0.06f, 1.0f);
    // Local handles, so the callbacks depend on the two pages alone and not on the menu's fields.
    engine::Handle<engine::GameObject> overwrite(menu->overwriteMenu.Get());
    engine::Handle<engine::GameObject> chooser(menu->chooseGamemode.Get());
    Text(scene, "Prompt", &overwrite->transform(), "A new run replaces the saved one.", glm::vec2(0.0f, 140.0f),
         48.0f, kInk, glm::vec2(1200.0f, 90.0f));
    // Confirming only moves on to the run chooser. This callback does not touch the saved run, so
    // the player can still turn back there.
    MenuButton(scene, "Yes", &overwrite->transform(), "NEW RUN", glm::vec2(0.0f, 0.0f), [overwrite, chooser] {
        if (overwrite) overwrite->SetActive(false);
        if (chooser) chooser->SetActive(true);
    });
    MenuButton(scene, "No", &overwrite->transform(), "BACK", glm::vec2(0.0f, -120.0f), [overwrite] {
        if (overwrite) overwrite->SetActive(false);
    });
    // Hidden last, once its buttons are in place; the menu shows it when it is needed.
    menu->overwriteMenu->SetActive(false);
}

// Builds the tally's labels, images and buttons and stores them in the screen's fields. The screen
// is returned because DecorateRoundEndScreen has to add more to it after the canvas has been
// activated.
RoundEndScreen* BuildRoundEndScreen(engine::Scene& scene, engine::Transform* canvas) {
    auto* screenObject = scene.CreateObject("RoundEndScreen", canvas);
    screenObject->AddComponent<engine::RectTransform>()->Stretch();
    auto* screen = screenObject->AddComponent<RoundEndScreen>();
    screen->LocksUI = true;
    engine::GameObject* content = scene.CreateObject("Content", &screenObject->transform());
    content->AddComponent<engine::RectTransform>()->Stretch();
    screen->content = content;
    engine::Transform* c = &content->transform();
    const glm::vec4 line(0.85f, 0.75f, 0.55f, 1.0f);

    // The score block.
    screen->scoreText = Text(scene, "Score", c, "<b>SCORE</b>", {0, 400}, 64.0f);
    screen->scoreUnderline = Box(scene, "ScoreUnderline", c, {0, 355}, {320, 5}, line);
    // Fallback colours, replaced by the PointManager's own when there is one. That is why
    // BuildRunScene creates the PointManager before this screen.
    glm::vec4 colours[3] = {glm::vec4(0.95f, 0.85f, 0.5f, 1), glm::vec4(0.85f, 0.9f, 1.0f, 1),
                            glm::vec4(1.0f, 0.4f, 0.35f, 1)};
    if (PointManager* points = PointManager::Instance.Get())
        colours[0] = points->SoulColor(), colours[1] = points->AlbedoColor(), colours[2] = points->RubedoColor();
    screen->soulsImage = Box(scene, "SoulsIcon", c, {-300, 280}, {70, 70}, colours[0], true);
    screen->albedoImage = Box(scene, "AlbedoIcon", c, {0, 280}, {70, 70}, colours[1], true);
    screen->rubedoImage = Box(scene, "RubedoIcon", c, {300, 280}, {70, 70}, colours[2], true);
    // The starting texts agree with one another: 0 souls times 1 albedo times 1 rubedo gives the 0
    // shown below as the product.
    screen->soulsValueText = Text(scene, "Souls", c, "0", {-300, 200}, 56.0f, kInk, {280, 80});
    screen->albedoValueText = Text(scene, "Albedo", c, "1", {0, 200}, 56.0f, kInk, {280, 80});
    screen->rubedoValueText = Text(scene, "Rubedo", c, "1", {300, 200}, 56.0f, kInk, {280, 80});
    screen->finalScoreValueText = Text(scene, "Product", c, "0", {0, 90}, 110.0f, kInk, {900, 130});
    // The four numbers get the scaling effect when they appear; icons, lines and titles do not.
    for (auto* value : {&screen->soulsValueText, &screen->albedoValueText, &screen->rubedoValueText,
                        &screen->finalScoreValueText})
        if (engine::Label* label = value->Get()) label->gameObject()->AddComponent<ScaleOnAppear>();
    screen->scoreDivider = Box(scene, "ScoreDivider", c, {0, 20}, {460, 5}, line);
    screen->scoreNeededValueText = Text(scene, "Goal", c, "0", {0, -40}, 60.0f, kInk, {600, 80});

    // The result and the gold block.
    screen->victoryText = Text(scene, "Result", c, "", {0, 330}, 120.0f, kGold, {1200, 150});
    // This block lies over the score block (the divider at 230 falls between the icons at 280 and
    // their values at 200), so the two are laid out to be shown at different times.
    screen->mainDivider = Box(scene, "MainDivider", c, {0, 230}, {900, 5}, line);
    screen->goldTitle = Text(scene, "GoldTitle", c, "<b>GOLD</b>", {0, 180}, 56.0f, kGold);
    screen->goldUnderline = Box(scene, "GoldUnderline", c, {0, 140}, {260, 5}, line);
    const char* titles[4] = {"Enemy", "Wager", "Interest", "Chrysopoeia"};
    // The titles, their fields and the value fields are matched by index, so the three arrays must
    // keep the same order.
    engine::Handle<engine::Label>* titleFields[4] = {&screen->winTitle, &screen->wagerTitle, &screen->interestTitle,
                                                     &screen->chrysopoeiaTitle};
    engine::Handle<engine::Label>* valueFields[4] = {&screen->winGoldText, &screen->wagerText, &screen->interestText,
                                                     &screen->chrysopoeiaText};
    for (int i = 0; i < 4; ++i) {
        // The rows step down by 65 from 80: 80, 15, -50 and -115, which leaves the divider at -190
        // below the last one.
        const float y = 80.0f - 65.0f * float(i);
        *titleFields[i] = Text(scene, titles[i], c, titles[i], {-220, y}, 44.0f, kInk, {400, 60});
        *valueFields[i] = Text(scene, "Amount", c, "+0", {160, y}, 44.0f, kGold, {240, 60});
        // Coins 0 to 3 belong to these rows; index 4 is the larger coin beside the total.
        screen->goldCoin[i] = Box(scene, "Coin", c, {300, y}, {40, 40}, kGold, true);
    }
    screen->goldDivider = Box(scene, "GoldDivider", c, {0, -190}, {600, 5}, line);
    screen->finalGoldText = Text(scene, "GoldTotal", c, "0", {0, -250}, 64.0f, kGold, {400, 80});
    screen->goldCoin[4] = Box(scene, "Coin", c, {150, -250}, {50, 50}, kGold, true);

    // Up next, to the right.
    screen->upNextText = Text(scene, "UpNext", c, "<b>UP NEXT</b>", {640, 200}, 48.0f, kInk, {500, 70});
    screen->upNextUnderline = Box(scene, "UpNextUnderline", c, {640, 165}, {260, 5}, line);
    // Empty until the screen fills in the coming enemy and its goal; the text 110 high leaves room
    // for a name that wraps.
    screen->nextNameText = Text(scene, "NextName", c, "", {640, 90}, 40.0f, kInk, {500, 110});
    screen->nextImage = Box(scene, "NextImage", c, {640, -20}, {110, 110}, glm::vec4(0.8f, 0.15f, 0.18f, 1.0f), true);
    screen->upNextScoreText = Text(scene, "NextGoal", c, "", {640, -120}, 48.0f, kInk, {500, 70});

    // The choices.
    screen->nextButton = Box(scene, "Next", c, {0, -430}, {300, 96}, kButton, true);
    const engine::Handle<RoundEndScreen> s(screen);
    auto* next = screen->nextButton->gameObject()->AddComponent<engine::Button>();
    next->onClick.Subscribe(engine::ListenerKey(next), [s] {
        if (s) s->Next();
    });
    // The face's object goes into endlessButton, so the screen can show or hide the choice
    // together with its word.
    engine::Image* endless = Box(scene, "Endless", c, {-480, -430}, {360, 96}, kButton, true);
    screen->endlessButton = endless->gameObject();
    auto* goEndless = endless->gameObject()->AddComponent<engine::Button>();
    goEndless->onClick.Subscribe(engine::ListenerKey(goEndless), [s] {
        if (s) s->GoEndless();
    });
    Text(scene, "Text", &endless->transform(), "ENDLESS", {0, 0}, 44.0f)->raycastTarget = false;
    screen->newRunText = Text(scene, "NewRun", c, "<u>NEW RUN</u>", {480, -430}, 44.0f, kInk, {360, 96});
    // The underlined text carries the button itself and needs no separate face.
    auto* newRun = screen->newRunText->gameObject()->AddComponent<engine::Button>();
    newRun->onClick.Subscribe(engine::ListenerKey(newRun), [s] {
        if (s) s->NewRun();
    });
    screen->demoWishlistText = Text(scene, "Notice", c, "", {0, -520}, 30.0f);
    // Hides the content alone. The root that carries the component stays active and can open the
    // content later.
    content->SetActive(false);
    return screen;
}

// A screen's root under the canvas and its content, hidden until the screen opens; a dark backdrop over the game.
template <class T>
T* ScreenWithContent(engine::Scene& scene, engine::Transform* canvas, const char* name, float backdropAlpha) {
    // The template type must have the LocksUI and content members set here. The component sits on
    // the root and the visuals under the content, so hiding the screen does not switch off its
    // component.
    auto* screenObject = scene.CreateObject(name, canvas);
    screenObject->AddComponent<engine::RectTransform>()->Stretch();
    auto* screen = screenObject->AddComponent<T>();
    screen->LocksUI = true;
    engine::GameObject* content = scene.CreateObject("Content", &screenObject->transform());
    content->AddComponent<engine::RectTransform>()->Stretch();
    // With an alpha of zero no image is added at all, so such a screen would not dim the game.
    if (backdropAlpha > 0.0f) content->AddComponent<engine::Image>()->color = glm::vec4(0.04f, 0.02f, 0.05f, backdropAlpha);
    screen->content = content;
    content->SetActive(false);
    return screen;
}

// The modal message: a title, a text and the button that closes it.
void BuildGenericMessageScreen(engine::Scene& scene, engine::Transform* canvas) {
    auto* message = ScreenWithContent<GenericMessageScreen>(scene, canvas, "GenericMessageScreen", 0.7f);
    engine::Transform* c = &message->content->transform();
    Box(scene, "Panel", c, glm::vec2(0.0f), glm::vec2(1000.0f, 480.0f), glm::vec4(0.09f, 0.06f, 0.1f, 1.0f), true);
    // Title and text are empty here; whoever opens the message supplies them through the
    // component.
    message->titleText = Text(scene, "Title", c, "", glm::vec2(0.0f, 150.0f), 64.0f, kGold, glm::vec2(900.0f, 90.0f));
    message->descText = Text(scene, "Text", c, "", glm::vec2(0.0f, 30.0f), 38.0f, kInk, glm::vec2(900.0f, 140.0f));
    const engine::Handle<GenericMessageScreen> m(message);
    // Closes through DisableScreen, the same call AutoPlayer makes, so a click and the automatic
    // player take one path.
    MenuButton(scene, "Ok", c, "OK", glm::vec2(0.0f, -140.0f), [m] {
        if (m) m->DisableScreen();
    });
}

// The roulette's prize: what the pocket held, and the button that takes it.
void BuildRouletteScreen(engine::Scene& scene, engine::Transform* canvas) {
    auto* prize = ScreenWithContent<RouletteScreen>(scene, canvas, "RouletteScreen", 0.6f);
    engine::Transform* c = &prize->content->transform();
    Box(scene, "Panel", c, glm::vec2(0.0f), glm::vec2(1000.0f, 520.0f), glm::vec4(0.07f, 0.1f, 0.09f, 1.0f), true);
    Text(scene, "Heading", c, "THE WHEEL HAS SPOKEN", glm::vec2(0.0f, 190.0f), 40.0f, kInk, glm::vec2(900.0f, 70.0f));
    // The prize's name and description stay empty until a prize is shown.
    prize->prizeText = Text(scene, "Prize", c, "", glm::vec2(0.0f, 100.0f), 64.0f, kGold, glm::vec2(900.0f, 90.0f));
    prize->prizeDescription = Text(scene, "Description", c, "", glm::vec2(0.0f, -10.0f), 36.0f, kInk,
                                   glm::vec2(900.0f, 150.0f));
    const engine::Handle<RouletteScreen> p(prize);
    // Taking the prize goes through Confirm, which AutoPlayer calls as well.
    MenuButton(scene, "Confirm", c, "TAKE IT", glm::vec2(0.0f, -170.0f), [p] {
        if (p) p->Confirm();
    });
}

// The pact offer: the Pact Crystal's, the generic pacts after a boss and in the endless mode.
void BuildShopScreen(engine::Scene& scene, engine::Transform* canvas) {
    // The root, backdrop and hidden content come from the shared helper; the layout then fills
    // that content, so it has to run second.
    auto* shop = ScreenWithContent<ShopScreen>(scene, canvas, "ShopScreen", 0.85f);
    ShopScreenLayout::Build(scene, *shop);
}

// The panels the canvas holds that a run does not show yet.
void BuildQuietScreens(engine::Scene& scene, engine::Transform* canvas) {
    // Makes a bare root that fills the canvas. The three components get no visuals here, but they
    // are present when the canvas wakes and looks for its screens.
    auto quiet = [&](const char* name) {
        engine::GameObject* go = scene.CreateObject(name, canvas);
        go->AddComponent<engine::RectTransform>()->Stretch();
        return go;
    };
    quiet("Leaderboards")->AddComponent<Leaderboards>();
    quiet("PointsScreen")->AddComponent<PointsScreen>();
    quiet("MultiplayerScreen")->AddComponent<MultiplayerScreen>();
}

// The camera, its shake holder and the rig that keeps it at its anchor. The holder shakes both the camera and the
// anchors, so the rig's smoothing never works against a shake.
void BuildCameraRig(engine::Scene& scene) {
    // The holder stays at the origin without rotation, so the positions set below are the same
    // seen from it or from the world until it shakes.
    engine::GameObject* holder = scene.CreateObject("Camera Holder");
    auto* shake = holder->AddComponent<CameraShake>();
    // Full at the start, dying away to nothing.
    shake->intensity = engine::AnimationCurve({{0.0f, 1.0f, 0.0f, -1.0f}, {1.0f, 0.0f, -1.0f, 0.0f}});

    engine::GameObject* camObject = scene.CreateObject("Main Camera", &holder->transform());
    camObject->tag = "MainCamera";
    auto* camera = camObject->AddComponent<engine::Camera>();
    camera->fieldOfView = 38.0f;
    camera->backgroundColor = glm::vec4(0.06f, 0.05f, 0.08f, 1.0f);
    auto* aspect = camObject->AddComponent<FixedAspectRatio>();
    aspect->followScreenSize = true;
    // The camera looks down the board from the player's side.
    const float tilt = glm::radians(65.0f), distance = 4.4f;
    // The tilt is measured up from the table: sin 65 * 4.4 gives a height of about 3.99, and cos
    // 65 * 4.4 puts the camera about 1.86 toward the player. LookAt then aims it slightly past the
    // middle of the board.
    camObject->transform().SetPosition(glm::vec3(0.0f, std::sin(tilt) * distance, -std::cos(tilt) * distance));
    camObject->transform().LookAt(glm::vec3(0.0f, 0.0f, 0.1f), glm::vec3(0, 1, 0));

    auto* rig = scene.CreateObject("Camera Rig")->AddComponent<GameCamera>();
    rig->c = camera;
    rig->DesiredCameraState = CameraState::UPPER;
    // One anchor for all three places until the table has others to look at.
    engine::GameObject* upper = scene.CreateObject("UpperCameraPos", &holder->transform());
    // Copied after the camera has been placed and turned, so the rig starts exactly at its anchor
    // and has no distance to make up.
    upper->transform().SetPosition(camObject->transform().Position());
    upper->transform().SetRotation(camObject->transform().Rotation());
    rig->upperCameraPos = upper;
    rig->lowerCameraPos = upper;
    rig->artifactCameraPos = upper;
}

// The urn on the table, left of the board: clicking it opens the in-run menu.
void BuildUrn(engine::Scene& scene) {
    engine::GameObject* urn = scene.CreateObject("Urn");
    // On the left: the touch stick sits over the right of the table.
    urn->transform().SetPosition(glm::vec3(-1.75f, 0.0f, -0.75f));
    // An unknown layer name gives a negative index, which must not be stored as a layer; layer 0
    // is used instead.
    const int layer = engine::Layers::NameToLayer("Interactable");
    urn->layer = layer < 0 ? 0 : layer;
    // Body and lid are children with their own scale, so the root keeps a scale of one and the
    // collider on it can be given in plain units.
    auto* body = scene.CreateObject("Body", &urn->transform());
    body->transform().SetLocalPosition(glm::vec3(0.0f, 0.12f, 0.0f));
    body->transform().SetLocalScale(glm::vec3(0.22f, 0.24f, 0.22f));
    body->AddComponent<engine::MeshRenderer>(engine::Mesh::Cylinder(32),
                                             std::make_shared<engine::Material>(engine::Shading::LIT,
                                                                                glm::vec4(0.55f, 0.42f, 0.25f, 1.0f)));
    auto* lid = scene.CreateObject("Lid", &urn->transform());
    lid->transform().SetLocalPosition(glm::vec3(0.0f, 0.26f, 0.0f));
    lid->transform().SetLocalScale(glm::vec3(0.14f, 0.05f, 0.14f));
    lid->AddComponent<engine::MeshRenderer>(engine::Mesh::Cylinder(32),
                                            std::make_shared<engine::Material>(engine::Shading::LIT, kGold));
    // A trigger: pieces that fly off the board pass through it; the pointer's ray still finds it.
    auto* collider = urn->AddComponent<engine::CylinderCollider>();
    collider->SetRadius(0.13f);
    collider->SetHeight(0.3f);
    // A height of 0.3 centred at 0.15 makes the collider stand on the table, from 0 up to 0.3.
    collider->SetCenter(glm::vec3(0.0f, 0.15f, 0.0f));
    collider->SetIsTrigger(true);
    // Placed on the root with the collider, the object the pointer's ray finds.
    urn->AddComponent<Urn>();
}

// The interface's scroll: the round's counters, the pacts and the hell map, one page at a time.
void BuildUIScroll(engine::Scene& scene, engine::Transform* canvas) {
    // The component sits on the root and only the content below is hidden, so the scroll can be
    // opened from the table. The objects of each page are collected in the lists round, pacts and
    // hellmap, which lets the component switch whole pages.
    auto* scroll = scene.CreateObject("UIScroll", canvas)->AddComponent<UIScroll>();
    scroll->gameObject()->AddComponent<engine::RectTransform>()->Stretch();
    engine::GameObject* content = scene.CreateObject("Content", &scroll->transform());
    content->AddComponent<engine::RectTransform>()->Stretch();
    scroll->content = content;
    engine::Transform* c = &content->transform();
    Box(scene, "Parchment", c, glm::vec2(0.0f), glm::vec2(900.0f, 700.0f), glm::vec4(0.82f, 0.74f, 0.58f, 1.0f), true);
    const glm::vec4 ink(0.2f, 0.12f, 0.08f, 1.0f);
    const engine::Handle<UIScroll> sc(scroll);
    const char* pages[3] = {"ROUND", "PACTS", "HELL MAP"};
    // In the order of the page names above; the loop pairs a tab with its action by index.
    std::function<void()> open[3] = {[sc] { if (sc) sc->OpenRound(); }, [sc] { if (sc) sc->OpenPacts(); },
                                     [sc] { if (sc) sc->OpenHellMap(); }};
    for (int i = 0; i < 3; ++i) {
        // The tabs are centred at -280, 0 and 280.
        engine::Button* tab = MenuButton(scene, "Tab", c, pages[i], glm::vec2(-280.0f + 280.0f * float(i), 270.0f),
                                         open[i]);
        // The standard button is 420 wide and would overlap its neighbour at a spacing of 280; 250
        // leaves a gap of 30.
        tab->GetComponent<engine::RectTransform>()->sizeDelta = glm::vec2(250.0f, 70.0f);
    }
    const char* counters[3] = {"Souls", "Albedo", "Rubedo"};
    engine::Handle<engine::Label>* fields[3] = {&scroll->soulsText, &scroll->albedoText, &scroll->rubedoText};
    for (int i = 0; i < 3; ++i) {
        // The three counters stand at 120, 10 and -100.
        const float y = 120.0f - 110.0f * float(i);
        // Both the counter's name and its number go into the round page; leaving one out would
        // keep it visible on the other pages.
        scroll->round.emplace_back(Text(scene, counters[i], c, counters[i], {-150.0f, y}, 52.0f, ink, {400, 80})
                                       ->gameObject());
        *fields[i] = Text(scene, "Count", c, i == 0 ? "0" : "1", {180.0f, y}, 52.0f, ink, {300, 80});
        scroll->round.emplace_back((*fields[i])->gameObject());
    }
    engine::Label* pactsPage = Text(scene, "Pacts", c, "No pacts yet.", {0.0f, 20.0f}, 44.0f, ink, {800, 300});
    scroll->pacts.emplace_back(pactsPage->gameObject());
    engine::Label* mapPage = Text(scene, "HellMap", c, "The layers below are not yet charted.", {0.0f, 20.0f}, 44.0f,
                                  ink, {800, 300});
    scroll->hellmap.emplace_back(mapPage->gameObject());
    // The round page is the one left visible, so the scroll has a single page showing before a tab
    // is pressed.
    pactsPage->gameObject()->SetActive(false);
    mapPage->gameObject()->SetActive(false);
    MenuButton(scene, "Close", c, "ROLL UP", glm::vec2(0.0f, -270.0f), [sc] {
        if (sc) sc->SetOpen(false);
    });
    // The whole content is hidden until the scroll is opened, whichever page is ready inside it.
    content->SetActive(false);
}

// The scroll lying on the table, right of the board and above the stick: clicking it opens the interface's scroll.
void BuildTableScroll(engine::Scene& scene) {
    engine::GameObject* scroll = scene.CreateObject("TableScroll");
    scroll->transform().SetPosition(glm::vec3(1.75f, 0.04f, 0.9f));
    const int layer = engine::Layers::NameToLayer("Interactable");
    // The same fallback as for the urn: layer 0 if the name is unknown.
    scroll->layer = layer < 0 ? 0 : layer;
    auto* roll = scene.CreateObject("Roll", &scroll->transform());
    roll->transform().SetLocalScale(glm::vec3(0.36f, 0.08f, 0.1f));
    roll->AddComponent<engine::MeshRenderer>(engine::Mesh::Box(), std::make_shared<engine::Material>(
                                                                      engine::Shading::LIT,
                                                                      glm::vec4(0.82f, 0.74f, 0.58f, 1.0f)));
    auto* collider = scroll->AddComponent<engine::BoxCollider>();
    // Slightly taller and deeper than the roll's scale of 0.08 and 0.1, which makes the thin roll
    // easier to hit with the pointer.
    collider->SetSize(glm::vec3(0.36f, 0.1f, 0.12f));
    // A trigger, so that pieces do not bounce off the scroll.
    collider->SetIsTrigger(true);
    scroll->AddComponent<TableScroll>();
}

// What the tally leaves alone: a backdrop, the tier celebrations and the Next button's word. Made after the screen
// has collected its own graphics.
void DecorateRoundEndScreen(engine::Scene& scene, RoundEndScreen& screen) {
    // Reads the screen's content and Next button, so BuildRoundEndScreen must have run.
    engine::Transform* c = &screen.content->transform();
    auto* backdrop = scene.CreateObject("Backdrop", c);
    backdrop->AddComponent<engine::RectTransform>()->Stretch();
    backdrop->AddComponent<engine::Image>()->color = glm::vec4(0.04f, 0.02f, 0.05f, 0.86f);
    // The backdrop is made last and would otherwise cover the tally; as the first sibling it draws
    // behind it.
    backdrop->transform().SetSiblingIndex(0);
    const char* cheers[3] = {"GOAL MET", "FIVEFOLD!", "TENFOLD!"};
    engine::Handle<engine::GameObject>* tiers[3] = {&screen.t1FX, &screen.t2FX, &screen.t3FX};
    for (int i = 0; i < 3; ++i) {
        // The three cheers share one place and grow with the tier, at font sizes 52, 64 and 76.
        // They start hidden, and the screen gets their objects to switch on.
        engine::Label* cheer = Text(scene, "Tier", c, cheers[i], {-640, 90}, 52.0f + 12.0f * float(i), kGold);
        cheer->raycastTarget = false;
        *tiers[i] = cheer->gameObject();
        cheer->gameObject()->SetActive(false);
    }
    // Added here and not with the button, so it is not among the graphics the tally handles.
    Text(scene, "Text", &screen.nextButton->transform(), "NEXT", {0, 0}, 44.0f)->raycastTarget = false;
}

}  // namespace

// The order below carries dependencies: templates before the objects made from them, managers
// before the code that looks them up through Instance, and the interface last, with Main as the
// final object to wake.
void BuildRunScene(engine::Scene& scene) {
    BoardContent::RegisterTemplates();
    RunContent::RegisterTemplates();
    GeneratorTemplates::Register();  // what the board's generator makes

    BuildCameraRig(scene);

    scene.CreateObject("EventManager")->AddComponent<EventManager>();
    scene.CreateObject("GameResources")->AddComponent<GameResources>();
    scene.CreateObject("FXManager")->AddComponent<FXManager>();
    BuildMusic(scene);
    // Needed before the interface is built, since the round-end screen reads its colours from this
    // manager.
    scene.CreateObject("PointManager")->AddComponent<PointManager>()->LoadTuning();
    // BuildModeChooser fills this manager's domain lists later on; if it did not exist by then,
    // they would stay empty.
    scene.CreateObject("DomainManager")->AddComponent<DomainManager>();
    // The box before the manager: it hears the sigils the manager adds at its start.
    LockboxTemplate::Register();
    // May come back null, in which case the sigil manager is created without the box's slots and
    // the scene goes on.
    engine::GameObject* lockbox = engine::Templates::Instantiate(LockboxTemplate::Path);
    auto* sigils = scene.CreateObject("SigilManager")->AddComponent<SigilManager>();
    if (Lockbox* box = lockbox ? lockbox->GetComponent<Lockbox>() : nullptr) {
        // Right of the board, above the touch stick.
        lockbox->transform().SetPosition(glm::vec3(1.75f, 0.0f, 0.25f));
        // The manager is given the box's own slots, so what it places lands in the box on the
        // table.
        sigils->sigilSlots = box->sigilSlots;
    }
    auto* debuffs = scene.CreateObject("DebuffManager")->AddComponent<DebuffManager>();
    // The debug key is added only when its switch is on, so otherwise it is not in the scene at
    // all.
    if (DebuffDebugKey::Enabled) debuffs->gameObject()->AddComponent<DebuffDebugKey>();
    auto* challenges = scene.CreateObject("ChallengeManager")->AddComponent<ChallengeManager>();
    for (const ChallengeAsset& asset : ChallengeAsset::LoadAll())
        if (asset.SteamChallenge) challenges->steamChallengeAssets.push_back(&asset);  // the wagers wait for Greed
    scene.CreateObject("PactManager")->AddComponent<PactManager>();
    scene.CreateObject("ArtifactManager")->AddComponent<ArtifactManager>();
    // Registered before the rug is made from its template just below.
    UpgradeModels::RegisterTemplates();
    SecondFloorContent::RegisterTemplates();
    // Behind the board on the left, clear of the HUD: the held artifacts lie here.
    if (engine::GameObject* rug = engine::Templates::Instantiate(SecondFloorContent::RugPath))
        rug->transform().SetPosition(glm::vec3(-1.1f, 0.0f, 1.5f));
    scene.CreateObject("UpgradeManager")->AddComponent<UpgradeManager>();

    // Made before the board, which becomes its child and so moves with it; the BoardManager also
    // takes its animator from the table.
    engine::GameObject* table = BuildTable(scene);
    engine::GameObject* boardObject = engine::Templates::Instantiate("Prefabs/GameBoard", &table->transform());
    auto* boards = scene.CreateObject("BoardManager")->AddComponent<BoardManager>();
    boards->anim = table->GetComponent<engine::Animator>();
    // Stays null if the template gave no object or the object has no GameBoard; the flames below
    // are built only when there is a board.
    boards->gameBoard = boardObject ? boardObject->GetComponent<GameBoard>() : nullptr;
    if (GameBoard* board = boardObject ? boardObject->GetComponent<GameBoard>() : nullptr) BuildBoardFlames(scene, *board);
    auto* player = scene.CreateObject("Player")->AddComponent<Player>();
    auto* gameContent = scene.CreateObject("GameContent");
    auto* game = scene.CreateObject("Game")->AddComponent<Game>();
    game->Player = player;
    // The same object goes into Main's toDisable list at the end.
    game->gameContent = gameContent;
    game->PlayerPiecesPerRound = ShotsPerRound;
    game->EnemyPiecesPerRound = EnemyTurnsPerRound;

    scene.CreateObject("Shop")->AddComponent<Shop>();
    scene.CreateObject("StatsManager")->AddComponent<StatsManager>();
    scene.CreateObject("Map")->AddComponent<Map>();
    auto* manager = scene.CreateObject("GameManager")->AddComponent<GameManager>();
    // The enemy is named by its resource path, folder plus name, and not by a loaded asset.
    manager->didivEnemy = std::string(GameManager::EnemyFolder) + "Didiv";  // takes the Devil's place when opened
    manager->challengeDomains = GamemodeAsset::ChallengeDomainLists();
    // Takes both the BoardManager and the GameManager by reference, so it comes after they have
    // been created.
    BuildMiniBoards(scene, *boards, *manager);
    BuildTableLights(scene);
    scene.CreateObject("LoadManager")->AddComponent<LoadManager>();
    scene.CreateObject("InteractionManager")->AddComponent<InteractionManager>();
    BuildUrn(scene);
    BuildTableScroll(scene);
    scene.CreateObject("EventSystem")->AddComponent<engine::EventSystem>();

    // The screens are in place before the canvas wakes and looks for them.
    auto* canvas = scene.CreateObject("Canvas");
    // Kept inactive while the screens are added. Otherwise components would wake one by one,
    // before the others they look for exist.
    canvas->SetActive(false);
    canvas->AddComponent<engine::RectTransform>();
    auto* canvasComponent = canvas->AddComponent<engine::Canvas>();
    // The whole layout fits any window; a window of another shape gets margins, not a cut.
    canvasComponent->screenMatchMode = engine::ScreenMatchMode::SHRINK;
    BuildTouchStick(scene, canvas, canvasComponent);
    engine::Label* stateText = Text(scene, "GameState", &canvas->transform(), "", glm::vec2(0.0f, 470.0f), 56.0f,
                                    kInk, glm::vec2(900.0f, 80.0f));
    // Built now for its place in the drawing order, but attached only once GameUI exists, further
    // down.
    const HudLayout hud = HudLayout::Build(scene, canvas);
    BuildDialogueBox(scene, canvas);
    BuildShopScreen(scene, &canvas->transform());
    // Kept for the decoration step after the canvas has been activated.
    RoundEndScreen* tally = BuildRoundEndScreen(scene, &canvas->transform());
    BuildGenericMessageScreen(scene, &canvas->transform());
    BuildRouletteScreen(scene, &canvas->transform());
    // From here on the order is also the drawing order: menu over urn, tooltips over menu.
    // BuildOptions looks up the urn screen and the menu under the canvas, so both must come before
    // it.
    UrnLayout::Build(scene, canvas);
    BuildQuietScreens(scene, &canvas->transform());
    BuildUIScroll(scene, &canvas->transform());
    // Filled by BuildMenu and passed on to Main at the end.
    engine::Handle<engine::Button> loadButton;
    BuildMenu(scene, &canvas->transform(), loadButton);
    BuildTooltip(scene, canvas);
    BuildMiniTooltip(scene, canvas);
    BuildOptions(scene, canvas);
    BuildNotificationScreens(scene, canvas);  // the banner shows over the menus
    BuildIntro(scene, canvas);
    // Added after the screens and given its labels before the canvas is activated, so it wakes
    // with them in place.
    auto* ui = canvas->AddComponent<GameUI>();
    ui->gameStateText = stateText;
    hud.AttachTo(*ui);
    // The screens wake here, together. The decoration of the tally has to follow, so that its
    // additions are not collected with the screen's own graphics.
    canvas->SetActive(true);
    DecorateRoundEndScreen(scene, *tally);

    auto* root = scene.CreateObject("Main");
    // Inactive until its fields are set, then activated as the last step, so that Main wakes in a
    // finished scene.
    root->SetActive(false);
    auto* main = root->AddComponent<Main>();
    main->toDisable.push_back(gameContent);
    main->loadButton = loadButton;
    root->SetActive(true);
}

// The value is read on each frame of the automatic player, so it can be set before or after the
// scene is built. It counts encounters from where this session began, not from the start of the
// run.
void SetAutoplayLeaveAfter(int encounters) { autoplayLeaveAfter = encounters; }

// AutoPlayer goes in after the whole scene, because its Start needs the menu, the gamemodes and
// the loaded game state.
void BuildAutoplayScene(engine::Scene& scene) {
    BuildRunScene(scene);
    scene.CreateObject("AutoPlayer")->AddComponent<AutoPlayer>();
}

// The same run scene, driven by ScriptedHand instead of AutoPlayer; the two drivers are not
// combined.
void BuildScriptedHandScene(engine::Scene& scene) {
    BuildRunScene(scene);
    scene.CreateObject("ScriptedHand")->AddComponent<ScriptedHand>();
}
