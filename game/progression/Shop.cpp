/*
 * Runs the shop's first-floor visit, rolls its stock and converts its state for the saved run.
 * ShopLoop starts the roll on the first entry of a round, builds the floor, then alternates a
 * player's turn with HandleFirstFloorHit until Leave is hit. Targets only raise a WasInteracted
 * flag; the loop polls those flags between turns. The tags and pact rows are shared by the roll,
 * the crystal's offer and the save, so a re-roll changes them in place. Side visits tear the floor
 * down and build it again, which replaces the target handles.
 */
#include "game/progression/Shop.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/services/Random.h"
#include "engine/services/Settings.h"
#include "game/board/BoardManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameResources.h"
#include "game/core/PointManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactInteractable.h"
#include "game/pacts/PactManager.h"
#include "game/presentation/EnemyMessage.h"
#include "game/presentation/EnemyScreen.h"
#include "game/presentation/FXManager.h"
#include "game/presentation/GameUI.h"
#include "game/presentation/GenericMessageScreen.h"
#include "game/presentation/MusicManager.h"
#include "game/presentation/TutorialScreen.h"
#include "game/progression/MapInteractable.h"
#include "game/progression/Roulette.h"
#include "game/progression/ShopBoard.h"
#include "game/progression/ShopPlayer.h"
#include "game/progression/ShopRowDraw.h"
#include "game/progression/ShopScreen.h"
#include "game/progression/Urn.h"

namespace {

// The first floor's targets on the shop board, in its own space (units).
constexpr glm::vec3 kLeaveAt{0.491f, -0.1155f, -1.002f};
constexpr glm::vec3 kPactCrystalAt{0.0f, 0.093f, 0.0f};
// The roulette's door stands on the left, clear of the stairs' span across the back and of the crystal's line.
constexpr glm::vec3 kRouletteDoorAt{-0.85f, 0.115f, 0.45f};
constexpr glm::vec3 kStairsAt{0.006f, 0.36f, 1.022f};
constexpr float kBuildSeconds = 0.25f;         // from the background to the targets
constexpr float kFlipSeconds = 0.424f;         // the table's flip: the floor goes as it turns away
constexpr float kLeaveSeconds = 1.25f;         // the table's drop: the floor goes as it falls
constexpr float kPactTutorialDelay = 0.5f;     // from the purchase to the wait for the offer, seconds
constexpr float kCrystalBurstScale = 2.0f;     // of the effect played as the crystal is bought

constexpr const char* kTutorialSpeaker = "Tutorial Imp";

// Text for the log only; it goes by the numeric value, so 2 and anything outside 0 to 3 give
// UNKNOWN.
const char* RarityText(Rarity rarity) {
    switch (static_cast<int>(rarity)) {
        case 0: return "LEGENDARY";
        case 1: return "RARE";
        case 3: return "COMMON";
        default: return "UNKNOWN";
    }
}

// Tests a numeric range, so it holds only while BURST and RITUAL are the lowest and highest tags a
// shop may have; SetShopState re-rolls the tags and rows when a tag falls outside.
bool ValidTag(AbilityTag tag) {
    const int value = static_cast<int>(tag);
    return value >= static_cast<int>(AbilityTag::BURST) && value <= static_cast<int>(AbilityTag::RITUAL);
}

ShopScreen* OfferScreen() { return GameUI::Instance ? GameUI::Instance->ShopScreen.Get() : nullptr; }

void PlaySound(const char* name) {
    if (FXManager* fx = FXManager::Instance.Get()) fx->PlaySFX(name, 1.0f);
}

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// The target a template makes under the board, at its place in the board's space; none (logged) for a template
// without one. An empty template path stands for a target this floor does not have.
template <class T>
T* PlaceTarget(const std::string& path, engine::Transform& board, const glm::vec3& at) {
    if (path.empty()) return nullptr;
    engine::GameObject* go = engine::Templates::Instantiate(path, &board);
    if (!go) return nullptr;
    go->transform().SetLocalPosition(at);
    T* target = go->GetComponent<T>();
    if (!target) {
        engine::Log::Error("The shop's template \"" + path + "\" has no target.");
        // The made object is removed again, so a template without the wanted component leaves
        // nothing standing on the board.
        go->GetScene()->Destroy(go);
    }
    return target;
}

// A missing target counts as not hit, so callers can ask about targets this floor was built
// without.
bool Hit(const engine::Handle<MapInteractable>& target) { return target && target->WasInteracted; }

}  // namespace

void Shop::Awake() { Instance = this; }

void Shop::Start() {
    EventManager::RoundEnded.Subscribe(this, &Shop::OnRoundEnded);
    EventManager::PactAdded.Subscribe(this, &Shop::OnPactAdded);
}

void Shop::OnDestroy() {
    // The round's end stays subscribed: the bus forgets it with the scene.
    EventManager::PactAdded.Unsubscribe(this, &Shop::OnPactAdded);
    // Another shop may have taken over Instance by now; only the shop's own registration is
    // cleared.
    if (Instance == this) Instance = nullptr;
}

// Only the flag changes here: the old stock stays until ShopLoop sees the flag on the next entry
// and starts a roll.
void Shop::OnRoundEnded(RoundEndedArgs&) { enteredShopThisRound = false; }

void Shop::OnPactAdded(Pact&) { RerollPacts(); }

// The stock itself is left alone: with enteredShopThisRound false, the next ShopLoop rolls it and
// also resets the price multiplier and ShopFree.
void Shop::Reset() {
    shopLocked = false;
    Upgraded = false;
    SecondFloorUnlocked = true;
    canPurchasePact = true;
    enteredShopThisRound = false;
    ShopUpgradeReducesCost = true;
    GenericPactsPerBoss = 1;
    SecondFloorShopCostAddition = 0;
}

// Relies on Range leaving out its upper bound: the pool's six tags need an index from 0 to 5.
AbilityTag Shop::PickTag() { return TagPool[std::size_t(engine::Random::Instance().Range(0, int(TagPool.size())))]; }

// The row is held by reference across frames, so it must outlive the routine; the callers pass the
// shop's own lists. If the pact manager is missing or goes away, the routine ends and the row
// keeps what it has drawn so far.
engine::Routine Shop::FillRow(std::vector<const PactAsset*>& row, AbilityTag tag, Rarity required,
                              bool logRetrieved) {
    PactManager* pacts = PactManager::Instance.Get();
    if (!pacts) co_return;
    ShopRowDraw draw(row, pacts->AvailablePacts(), tag, required, PactRowLength);
    while (!draw.Done()) {
        // The manager is looked up again after each frame's wait, since the pointer taken above is
        // used in the next step.
        if (!PactManager::Instance) co_return;
        draw.Step(*pacts, logRetrieved);
        co_await engine::NextFrame();
    }
}

engine::Routine Shop::RandomizeShopAssets() {
    // Stays true until the last step of the roll, so Rolling() covers the tag choice, both pact
    // rows and the upgrade row.
    rolling = true;
    pactAssets1.clear();
    pactAssets2.clear();
    tag1 = PickTag();
    tag2 = tag1;
    do {
        engine::Log::Warning("Attaining second tag...");
        // Drawn again until it differs from the first tag. The wait follows every draw, so even a
        // first draw that fits costs one frame.
        tag2 = PickTag();
        co_await engine::NextFrame();
    } while (tag2 == tag1);

    ShopTagArgs tags;
    tags.SelectedTags = {tag1, tag2};
    // Both events carry the same args object, so listeners of the second see what the first ones
    // changed. The first two tags are read back afterwards; any further entries are ignored.
    EventManager::PreShopTagsSelected.Raise(tags);
    EventManager::ShopTagsSelected.Raise(tags);
    if (tags.SelectedTags.size() >= 2) {
        tag1 = tags.SelectedTags[0];
        tag2 = tags.SelectedTags[1];
    } else {
        engine::Log::Error("A listener left the shop fewer than two tags; the rolled tags stay.");
    }
    CurrentTags = {tag1, tag2};

    ShopPactArgs rarity;
    // Listeners may raise a demand in the args; the resulting rarity is passed to both rows.
    EventManager::ShopPrePactSelection.Raise(rarity);
    engine::Log::Warning(std::string("Required rarity: ") + RarityText(rarity.RequiredRarity));
    // The rows are filled one after the other, the second starting only when the first draw is
    // done.
    co_await FillRow(pactAssets1, tag1, rarity.RequiredRarity, true);
    co_await FillRow(pactAssets2, tag2, rarity.RequiredRarity, false);

    if (shopLocked) {
        // The locked floor keeps its upgrades and what is left of them for this roll.
        if (UnlockAutomatically()) shopLocked = false;
    } else {
        co_await RollUpgradeRow();
        // Fresh upgrades open all four places again. On a locked floor this is skipped, so a place
        // that was already bought stays bought.
        canPurchaseUpgrade = {true, true, true, true};
    }
    rolling = false;
    // Saved only now, so the saved run holds the finished roll rather than half-filled rows.
    GameResources::SaveCurrentGameState();
}

// Does the same draws as FillRow but without waiting between steps, so both rows are complete when
// the call returns. Without a pact manager they are left empty.
void Shop::RerollPacts() {
    PactManager* pacts = PactManager::Instance.Get();
    pactAssets1.clear();
    pactAssets2.clear();
    if (!pacts) return;
    const Rarity none = static_cast<Rarity>(1);
    ShopRowDraw first(pactAssets1, pacts->AvailablePacts(), tag1, none, PactRowLength);
    while (!first.Done()) first.Step(*pacts, true);
    ShopRowDraw second(pactAssets2, pacts->AvailablePacts(), tag2, none, PactRowLength);
    while (!second.Done()) second.Step(*pacts, false);
}

// Pacts are saved by identifier, since a pointer means nothing in a later session; SetShopState
// looks the assets up again.
ShopState Shop::GetShopState() const {
    ShopState state;
    state.ShopUpgraded = Upgraded;
    state.EnteredShopThisRound = enteredShopThisRound;
    state.CanPurchasePact = canPurchasePact;
    state.ShopLocked = shopLocked;
    state.ShopFree = ShopFree;
    state.Tag1 = tag1;
    state.Tag2 = tag2;
    for (const PactAsset* asset : pactAssets1) state.PactAssets1.push_back({asset->PactIdentifier, 0});
    for (const PactAsset* asset : pactAssets2) state.PactAssets2.push_back({asset->PactIdentifier, 0});
    state.UpgradeAssets = SavedUpgradeRow();
    state.CanPurchase1 = canPurchaseUpgrade[0];
    state.CanPurchase2 = canPurchaseUpgrade[1];
    state.CanPurchase3 = canPurchaseUpgrade[2];
    state.CanPurchase4 = canPurchaseUpgrade[3];
    return state;
}

void Shop::SetShopState(const ShopState& state) {
    Upgraded = state.ShopUpgraded;
    enteredShopThisRound = state.EnteredShopThisRound;
    canPurchasePact = state.CanPurchasePact;
    shopLocked = state.ShopLocked;
    ShopFree = state.ShopFree;
    tag1 = state.Tag1;
    tag2 = state.Tag2;
    PactManager* pacts = PactManager::Instance.Get();
    // An identifier that is not found among the available pacts is dropped without a gap: a saved
    // row of three with one unknown pact comes back with two.
    auto restore = [pacts](const std::vector<SerializedPact>& saved, std::vector<const PactAsset*>& row) {
        for (const SerializedPact& entry : saved)
            if (const PactAsset* asset = pacts ? pacts->FindAvailablePact(entry.PactIdentifier) : nullptr)
                row.push_back(asset);
    };
    // The saved pacts came back first, and each re-rolled the rows on its way in: the saved rows replace those.
    pactAssets1.clear();
    pactAssets2.clear();
    restore(state.PactAssets1, pactAssets1);
    restore(state.PactAssets2, pactAssets2);
    // Checked after the rows are restored, because RerollPacts clears both and fills them for the
    // new tags.
    if (!ValidTag(tag1) || !ValidTag(tag2)) {
        // A damaged file's tags would name no tag at all: the rows are drawn afresh for two new ones.
        engine::Log::Warning("The saved shop names no tag (" + std::to_string(static_cast<int>(tag1)) + ", " +
                             std::to_string(static_cast<int>(tag2)) + "); its tags and pact rows are rolled again.");
        tag1 = PickTag();
        // Draws without frame waits, unlike the normal roll, because the state must be whole when
        // this call returns.
        do tag2 = PickTag();
        while (tag2 == tag1);
        RerollPacts();
    }
    // The public pair mirrors tag1 and tag2, so it is set after any re-roll above.
    CurrentTags = {tag1, tag2};
    RestoreUpgradeRow(state.UpgradeAssets);
    canPurchaseUpgrade = {state.CanPurchase1, state.CanPurchase2, state.CanPurchase3, state.CanPurchase4};
}

// Plays a conversation in the enemy message box and finishes when the box is done. The loaded
// lines are copied and then overridden, so each shows the tutorial portrait and waits for a click.
// The conversation name is kept as a bare pointer, so it must stay valid until the routine first
// runs; the callers pass constants.
engine::Routine Shop::TutorialDialogue(const char* conversation, bool fullscreen) {
    EnemyScreen* box = GameUI::Instance ? GameUI::Instance->EnemyScreen.Get() : nullptr;
    if (!box) co_return;
    std::vector<EnemyMessage> lines = Conversation::Load(conversation).Messages;
    const std::string portrait = GameResources::Instance ? GameResources::Instance->TutorialImpTalking : "";
    for (EnemyMessage& line : lines) {
        line.Sprite = portrait;
        line.ClickToContinue = true;
        line.ExpireTime = 9999.0f;
    }
    co_await box->DisplayMessageRoutine(kTutorialSpeaker, lines, fullscreen, false, GameLevel::IMP);
}

// Puts up the background and lights first, then the targets after a short wait. It runs on entry
// and again after a visit to the roulette or the second floor, so the targets take their state
// from the shop's members and not from earlier objects.
engine::Routine Shop::BuildFirstFloor() {
    ShopBoard* board = ShopBoard::Instance.Get();
    if (!board) co_return;
    background = shopBackgroundInteractable.empty()
                     ? nullptr
                     : engine::Templates::Instantiate(shopBackgroundInteractable, &board->transform());
    if (background) background->transform().SetLocalPosition(glm::vec3(0.0f));
    SetActive(firstFloorShopLights, true);
    SetActive(secondFloorShopLights, false);
    co_await engine::WaitForSeconds(kBuildSeconds);
    // The board may have gone during the wait, and the pointer to it is used again below.
    if (!ShopBoard::Instance) co_return;
    SetActive(shopContent, true);
    engine::Transform& at = board->transform();
    leave = PlaceTarget<MapInteractable>(leaveInteractable, at, kLeaveAt);
    crystal = PlaceTarget<PactInteractable>(pactInteractable, at, kPactCrystalAt);
    door = PlaceTarget<MapInteractable>(rouletteInteractable, at, kRouletteDoorAt);
    stairs = PlaceTarget<MapInteractable>(secondFloorInteractable, at, kStairsAt);
    if (crystal) {
        // A crystal already paid for this round is rebuilt as spent, for example after a trip to
        // the roulette.
        crystal->SetPurchaseable(canPurchasePact);
        crystal->SetSprites(tag1, tag2);
    }
    SetActive(pactCrystalLight, canPurchasePact);

    if (!engine::Settings::HasKey(ShopTutorialKey)) {
        TutorialScreen* pointers = GameUI::Instance ? GameUI::Instance->TutorialScreen.Get() : nullptr;
        if (pointers) SetActive(pointers->PactCrystalArrow, true);
        co_await TutorialDialogue(ShopTutorialDialogue, false);
        // Written after the dialogue, so a tutorial broken off halfway plays again on the next
        // build.
        engine::Settings::SetInt(ShopTutorialKey, 1);
        // The dialogue spans many frames; the UI is checked again before the pointer taken earlier
        // is used.
        if (pointers && GameUI::Instance) SetActive(pointers->PactCrystalArrow, false);
    }
}

// Schedules the floor's objects for removal and forgets them at once. The delay keeps them visible
// while the table moves, but from here on the accessors return none and Hit is false. Calling it
// with no floor standing does nothing.
void Shop::DestroyFirstFloor(float delaySeconds) {
    engine::Scene* scene = GetScene();
    for (engine::GameObject* go : {background.Get(), leave ? leave->gameObject() : nullptr,
                                   crystal ? crystal->gameObject() : nullptr, door ? door->gameObject() : nullptr,
                                   stairs ? stairs->gameObject() : nullptr})
        if (go) scene->Destroy(go, delaySeconds);
    background = nullptr;
    leave = door = stairs = nullptr;
    crystal = nullptr;
}

engine::Routine Shop::PactTutorial() {
    // The urn menu stays shut through the wait and the dialogue, so each way out below must open
    // it again.
    Urn::MenuEnabled = false;
    co_await engine::WaitForSeconds(kPactTutorialDelay);
    // Held as a handle and tested on each poll, so the wait also ends if the screen is destroyed
    // while open.
    const engine::Handle<ShopScreen> screen(OfferScreen());
    auto open = [screen] { return screen && screen->ScreenEnabled(); };
    co_await engine::WaitWhile(open);
    PactManager* pacts = PactManager::Instance.Get();
    if (!pacts || pacts->RegisteredPacts.empty()) {
        // The offer was skipped: the tutorial waits for the first pact the player takes.
        Urn::MenuEnabled = true;
        // The tutorial's key is still unset here, so the next purchase at the crystal starts this
        // routine again.
        co_return;
    }
    co_await TutorialDialogue(PactTutorialDialogue, true);
    engine::Settings::SetInt(PactTutorialKey, 1);
    Urn::MenuEnabled = true;
}

// Sells one pact offer: checks the round's flag and the gold, takes the price, shows the two rows
// and then marks the crystal as spent. Exactly enough gold is accepted: at a price of 5, a player
// with 5 pays and keeps 0, while one with 4 only hears the refusal sound.
engine::Routine Shop::BuyAtPactCrystal() {
    if (!canPurchasePact) co_return;
    PointManager* points = PointManager::Instance.Get();
    const int cost = points ? points->GetPactCost() : 0;
    if (!points || points->CoinCount < cost) {
        PlaySound("UIIncorrect");
        co_return;
    }
    points->AddCoins(-cost);
    PlaySound("PactCrystal");
    if (ShopScreen* screen = OfferScreen()) screen->DisplayAssets(tag1, tag2, pactAssets1, pactAssets2);
    // Cleared whether or not a pact is taken from the offer, so the crystal sells once per round.
    canPurchasePact = false;
    if (crystal) {
        crystal->SetPurchaseable(false);
        if (FXManager* fx = FXManager::Instance.Get())
            fx->PlayVFX("SpawnIn", crystal->transform().Position(), kCrystalBurstScale, false);
    }
    SetActive(pactCrystalLight, false);
    // Awaited, so on the first purchase the next turn does not start until the tutorial is over.
    if (!engine::Settings::HasKey(PactTutorialKey)) co_await PactTutorial();
}

engine::Routine Shop::SecondFloorClosedMessage() {
    GenericMessageScreen* message = GameUI::Instance ? GameUI::Instance->GenericMessageScreen.Get() : nullptr;
    if (!message) co_return;
    message->EnableScreen();
    message->SetMessage("Whoops!", "The second floor shop is disabled (Numerologist).");
    co_await message->WaitForConfirmation();
}

// Acts on at most one target per turn, the crystal before the door and the door before the stairs.
// A hit on Leave matches no branch and is left for ShopLoop's condition.
engine::Routine Shop::HandleFirstFloorHit() {
    if (crystal && crystal->WasInteracted) {
        // The crystal stays on the floor after the purchase, so its flag must be cleared or the
        // next turn would handle the same hit again.
        crystal->Reset();
        co_await BuyAtPactCrystal();
    } else if (Hit(door)) {
        DestroyFirstFloor(kFlipSeconds);
        SetActive(shopContent, false);
        if (Roulette* roulette = Roulette::Instance.Get()) co_await roulette->RouletteLoop();
        // Makes new targets in place of the destroyed ones, so the door's old hit does not end
        // ShopLoop when control returns there.
        co_await BuildFirstFloor();
    } else if (Hit(stairs)) {
        // Cleared before the lock is checked, since with the second floor closed the same stairs
        // stay in place for the next turn.
        stairs->Reset();
        if (!SecondFloorUnlocked) {
            co_await SecondFloorClosedMessage();
            co_return;
        }
        DestroyFirstFloor(kFlipSeconds);
        co_await SecondFloorShop();
        co_await BuildFirstFloor();
    }
}

engine::Routine Shop::ShopLoop() {
    if (!enteredShopThisRound) {
        // Set before the roll starts, so leaving and coming back in the same round keeps the
        // stock.
        enteredShopThisRound = true;
        // Started without being awaited: the board drops while the draws go on, a frame at a time.
        StartRoutine(RandomizeShopAssets());
        // These are reset before ShopEntered is raised, so a listener's change to them lasts for
        // the stay.
        NormalizedShopPrice = 1.0f;
        canPurchasePact = true;
        ShopFree = false;
        EventManager::ShopEntered.Raise(true);
    } else {
        EventManager::ShopEntered.Raise(false);
    }
    if (BoardManager* boards = BoardManager::Instance.Get()) co_await boards->DropBoard(BoardType::SHOP);
    co_await BuildFirstFloor();
    if (!leave || !shopPlayer) engine::Log::Error("The shop has no board, shooter or Leave target; the visit ends.");
    // The door's flag is cleared only by its own visit, so a shot that hit the crystal and the door leaves.
    while (leave && !Hit(leave) && !Hit(door) && shopPlayer) {
        co_await shopPlayer->PlayerTurn();
        co_await HandleFirstFloorHit();
    }
    GameResources::SaveCurrentGameState();
    // The crystal lives on for the length of the drop, so it is disabled before the floor's
    // delayed removal.
    if (crystal) crystal->Disable();
    DestroyFirstFloor(kLeaveSeconds);
    SetActive(shopContent, false);
    if (MusicManager* music = MusicManager::Instance.Get()) music->SetFXMusic(FXMusic::MAIN, false, false);
    // Awaited last, so the visit counts as finished only when the map's board drop has run.
    if (BoardManager* boards = BoardManager::Instance.Get()) co_await boards->DropBoard(BoardType::MAP);
}
