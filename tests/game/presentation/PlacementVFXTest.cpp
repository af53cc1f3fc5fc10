/*
 * Runs the two placement guides in a small scene and reads back the shader values they set on
 * their materials. The pointer picks the look: fixed values on the ring over the floor, otherwise
 * values that grow with the distance from the floor's box. Turn and piece events decide whether a
 * guide is shown, where pieceMoving true and a fade of 1 mean hidden. The events are static, so a
 * guide has to be active and enabled when one is raised.
 */
#include <functional>

#include "engine/core/CoreFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/core/EventManager.h"
#include "game/core/Piece.h"
#include "game/core/PieceParameters.h"
#include "game/core/Player.h"
#include "game/presentation/PlacementVFX.h"
#include "game/presentation/PlacementVFXCircle.h"

namespace {

// The guide with the pointer where the test puts it.
template <class Base>
class Pointed : public Base {
public:
    glm::vec3 pointer{0.0f};

protected:
    glm::vec3 HoveredPoint() const override { return pointer; }
};

}  // namespace

class PlacementVFXTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        // The bus comes before the guides, which take their events from it.
        scene().CreateObject("EventManager")->AddComponent<EventManager>();
        player = scene().CreateObject("Player")->AddComponent<Player>();
    }
    // A floor whose box spans x -0.5..0.5 and z -1.4..-1.0, the player's side.
    template <class Guide>
    Guide* MakeGuide() {
        auto* go = scene().CreateObject("Guide");
        // Kept inactive until floor and arc are set, so that the guide wakes with its references
        // in place.
        go->SetActive(false);
        auto* floor = scene().CreateObject("Floor", &go->transform());
        floor->transform().SetPosition({0.0f, 0.0f, -1.2f});
        floor->AddComponent<engine::BoxCollider>()->SetSize({1.0f, 0.002f, 0.4f});
        auto* arc = scene().CreateObject("Arc", &go->transform());
        auto* guide = go->AddComponent<Guide>();
        // Each guide gets materials of its own, so two guides in one scene do not overwrite each
        // other's values.
        guide->floor = floor->AddComponent<engine::MeshRenderer>(engine::Mesh::Quad(), std::make_shared<engine::Material>());
        guide->arc = arc->AddComponent<engine::MeshRenderer>(engine::Mesh::Quad(), std::make_shared<engine::Material>());
        go->SetActive(true);
        return guide;
    }
    void StartTurn(int count) {
        TurnArgs turn;
        turn.TurnOwner = player;
        turn.TurnCount = count;
        EventManager::TurnStarted.Raise(turn);
    }
    Player* player = nullptr;
};

TEST_F(PlacementVFXTest, ThePointerOnTheRingOverTheFloorGivesTheInRingLookAndElsewhereTheDistanceDecides) {
    struct Case {
        const char* name;
        glm::vec3 pointer;
        float fresnel;
        float fadeHeight, circleFadeHeight;
    };
    // The third pointer is nearest to the box corner at x 0.5, z -1.0, which is 0.3 and 0.1 away,
    // so 0.316 over a range of 1.5 gives t = 0.211 and a fresnel of about 0.50. The far pointer is
    // 4.0 away, where t stops at 1 and gives 2.0, 80 and 12.
    const float t = std::sqrt(0.3f * 0.3f + 0.1f * 0.1f) / 1.5f;
    const Case cases[] = {
        {"on the ring over the floor", {0.0f, 0.0f, -1.2f}, 0.05f, 35.0f, 5.0f},
        {"over the floor past the ring", {0.0f, 0.0f, -1.35f}, 0.1f, 50.0f, 8.0f},
        {"on the ring but off the floor's box", {0.8f, 0.0f, -0.9f}, t * 1.9f + 0.1f, t * 30.0f + 50.0f, t * 4.0f + 8.0f},
        {"far off", {0.0f, 0.0f, 3.0f}, 2.0f, 80.0f, 12.0f},
    };
    auto* guide = MakeGuide<Pointed<PlacementVFX>>();
    auto* circle = MakeGuide<Pointed<PlacementVFXCircle>>();
    driver_->RunFrames(1);
    StartTurn(1);  // placing: the guide follows the pointer
    for (const Case& c : cases) {
        guide->pointer = c.pointer;
        circle->pointer = c.pointer;
        driver_->RunFrames(1);
        EXPECT_NEAR(guide->floor->material->GetFloat("_Fresnel"), c.fresnel, 1e-4f) << c.name;
        EXPECT_NEAR(guide->arc->material->GetFloat("_FadeHeight"), c.fadeHeight, 1e-3f) << c.name;
        EXPECT_NEAR(circle->arc->material->GetFloat("_FadeHeight"), c.circleFadeHeight, 1e-3f) << c.name;
    }
}

TEST_F(PlacementVFXTest, TheGuideFadesInForThePlacementAndOutOnceTheOpusIsFired) {
    auto* guide = MakeGuide<Pointed<PlacementVFX>>();
    auto* circle = MakeGuide<Pointed<PlacementVFXCircle>>();
    EXPECT_TRUE(guide->pieceMoving);
    EXPECT_FALSE(circle->pieceMoving) << "the circle shows from the start";
    // Without a limit, 0.4 s at 5 a second would bring the fade to 2.
    driver_->RunFrames(20);  // 0.4 s
    EXPECT_FLOAT_EQ(guide->fade, 1.0f) << "gone, at 5 a second and no further";
    EXPECT_FLOAT_EQ(circle->fade, 0.0f);

    StartTurn(2);
    EXPECT_TRUE(guide->pieceMoving) << "only the round's first turn places the Opus";
    StartTurn(1);
    EXPECT_FALSE(guide->pieceMoving);
    // Five frames of 0.02 s take the fade from 1 to 0.5. The material got its value before the
    // last step of 0.1, hence 0.6.
    driver_->RunFrames(5);  // 0.1 s
    EXPECT_NEAR(guide->fade, 0.5f, 1e-4f);
    EXPECT_NEAR(guide->floor->material->GetFloat("_FadeIn"), 0.6f, 1e-4f) << "set before the step";
    EXPECT_NEAR(guide->arc->material->GetFloat("_Fade"), 0.6f, 1e-4f);

    // A piece that is not the Opus changes nothing; the Opus brings the fade back up.
    auto* other = scene().CreateObject("Piece")->AddComponent<Piece>();
    other->Parameters = std::make_unique<PieceParameters>(other);
    PieceFiredArgs fired;
    fired.Piece = other;
    EventManager::PieceFired.Raise(fired);
    EXPECT_FALSE(guide->pieceMoving);
    other->Parameters->Opus = true;
    EventManager::PieceFired.Raise(fired);
    EXPECT_TRUE(guide->pieceMoving);

    // Off the bus while disabled.
    guide->SetEnabled(false);
    // The Opus left pieceMoving true, and a first turn would have cleared it if the guide still
    // listened.
    StartTurn(1);
    EXPECT_TRUE(guide->pieceMoving);
}
