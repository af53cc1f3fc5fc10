/*
 * Runs the generator with the real templates instead of a test piece: summoned pieces must be seen
 * by auras and rest at the right height, every aura kind must come from its own template, and the
 * debug key must exist only when enabled. Summons take time, so the tests wait for the pending
 * counters to reach zero before they count or measure pieces.
 */
#include "tests/game/core/PieceFixture.h"
#include "engine/input/Input.h"
#include "game/board/Aura.h"
#include "game/board/GameBoardGenerator.h"
#include "game/board/Pulse.h"
#include "game/core/EventManager.h"
#include "game/debug/GeneratorDebugKey.h"

// The generator on the board built from its template, with the real piece template.
using GeneratorTemplatesTest = PieceFixture;

TEST_F(GeneratorTemplatesTest, SummonedPiecesAreTemplatePiecesThatAurasSee) {
    GameBoardGenerator* generator = board->Generator.Get();
    ASSERT_NE(generator, nullptr);
    Aura* aura = generator->CreateAura(nullptr, 3.0f).Get();
    ASSERT_NE(aura, nullptr) << "the board's templates bring the generator's";
    generator->Summon(0, 1, {SummonSource::ENEMY}, 0.0f, glm::vec3(0.1f, 0.0f, 0.0f), 0);
    ASSERT_TRUE(driver_->RunUntil([&] { return generator->ImpendingSummons == 0; }, 10));
    // Lets the physics step report the landed piece's trigger to the aura before its list is read.
    driver_->RunFrames(2);
    ASSERT_EQ(aura->CurrentPieces.size(), 1u) << "seen through the piece's own trigger";
    EXPECT_EQ(aura->CurrentPieces[0]->templatePath, "Prefabs/Piece");
}

TEST_F(GeneratorTemplatesTest, EveryAuraKindIsMadeFromItsOwnTemplate) {
    GameBoardGenerator* generator = board->Generator.Get();
    // Walks the table itself, so a kind added there is covered without touching this test. The
    // final count shows that each aura was added beside the earlier ones, not in place of them.
    for (const AuraKindEntry& kind : AuraKinds) {
        Aura* aura = generator->CreateAura(nullptr, 1.0f, kind.Kind).Get();
        ASSERT_NE(aura, nullptr) << kind.Template;
        EXPECT_EQ(aura->gameObject()->name, kind.Template);
    }
    EXPECT_EQ(generator->BoardAuras.size(), AuraKinds.size());
}

TEST_F(GeneratorTemplatesTest, TheBoardCarriesTheDebugKeyOnlyWhenEnabled) {
    EXPECT_EQ(board->GetComponent<GeneratorDebugKey>(), nullptr) << "off in normal play";
    // The flag matters while the template is built, so it is raised for this one instantiation and
    // lowered at once. The fixture's own board was made with it off.
    GeneratorDebugKey::Enabled = true;
    engine::GameObject* devBoard = engine::Templates::Instantiate("Prefabs/GameBoard");
    GeneratorDebugKey::Enabled = false;
    ASSERT_NE(devBoard->GetComponent<GeneratorDebugKey>(), nullptr);
    driver_->RunFrames(1);
    GameBoardGenerator* generator = GameBoard::Instance->Generator.Get();
    // Holds F9 down while the other keys are pressed and released, and lets it go last. Every
    // change gets a frame of its own, so a press and its release never fall into the same frame.
    auto press = [&](std::vector<engine::KeyCode> withF9) {
        engine::Input::QueueKey(engine::KeyCode::F9, true);
        driver_->RunFrames(1);
        for (engine::KeyCode k : withF9) {
            engine::Input::QueueKey(k, true);
            driver_->RunFrames(1);
            engine::Input::QueueKey(k, false);
            driver_->RunFrames(1);
        }
        engine::Input::QueueKey(engine::KeyCode::F9, false);
        driver_->RunFrames(1);
    };
    press({});
    EXPECT_EQ(generator->BoardAuras.size(), 1u) << "F9 alone, at its release";
    ASSERT_TRUE(driver_->RunUntil([&] { return generator->ImpendingSummons + generator->ImpendingBursts == 0; }, 10));
    // Two boards are now in the scene, so the pieces of both are added up rather than assuming
    // which one received them.
    EXPECT_EQ(board->PiecesOnBoard.size() + devBoard->GetComponent<GameBoard>()->PiecesOnBoard.size(), 3u);

    // Held with a digit, one aura of that kind and nothing else; with A, one of every kind but the plain and ritual.
    press({engine::KeyCode::ALPHA5});
    ASSERT_EQ(generator->BoardAuras.size(), 2u);
    EXPECT_EQ(generator->BoardAuras[1]->gameObject()->name, "PrideAura");
    press({engine::KeyCode::A});
    // The 2 are the auras from the presses above and the 10 come from this one, so a new aura kind
    // would change this number.
    EXPECT_EQ(generator->BoardAuras.size(), 2u + 10u);
    EXPECT_EQ(board->PiecesOnBoard.size() + devBoard->GetComponent<GameBoard>()->PiecesOnBoard.size(), 3u)
        << "no summon when F9 was used with another key";
    int volley = 0;
    // The listener writes to a local variable by reference and uses its address as key, so it must
    // be unsubscribed before the test ends.
    EventManager::BoltCreated.Subscribe(engine::ListenerKey(&volley), [&](BoltCreatedArgs& a) { volley = a.Count; });
    press({engine::KeyCode::B});
    EventManager::BoltCreated.Unsubscribe(engine::ListenerKey(&volley));
    EXPECT_EQ(volley, GeneratorDebugKey::VolleySize);
    press({engine::KeyCode::P});
    EXPECT_EQ(scene().FindObjectsOfType<Pulse>().size(), 1u);
    scene().Destroy(devBoard);
}

TEST_F(GeneratorTemplatesTest, ASummonedDiscRestsOnTheBoardLikeThePlacedOpus) {
    GameBoardGenerator* generator = board->Generator.Get();
    ASSERT_NE(generator, nullptr);
    // The requested position has height 0, so any height found below was added by the summon,
    // while x and z must stay as asked.
    generator->Summon(0, 1, {SummonSource::RESTOCK}, 0.0f, glm::vec3(0.3f, 0.0f, 0.2f), 0);
    ASSERT_TRUE(driver_->RunUntil([&] { return generator->ImpendingSummons == 0; }, 10));
    driver_->RunFrames(2);
    std::vector<Piece*> pieces = board->GetPieces(Enemy::Instance.Get());
    ASSERT_EQ(pieces.size(), 1u);
    const glm::vec3 at = pieces[0]->transform().Position();
    EXPECT_NEAR(at.x, 0.3f, 1e-3f);
    EXPECT_NEAR(at.z, 0.2f, 1e-3f);
    // Its centre half its height up, not sunk halfway into the board.
    EXPECT_GT(at.y, 0.01f);
}
