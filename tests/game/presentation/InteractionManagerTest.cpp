#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/VisualEffect.h"
#include "game/presentation/GameInteractable.h"
#include "game/presentation/GameUI.h"
#include "game/presentation/InteractionManager.h"
#include "tests/game/core/OverheadCamera.h"
#include "tests/game/core/PieceFixture.h"

namespace {

std::vector<std::string> calls;

class RecordingInteractable : public GameInteractable {
public:
    std::string label;
    void Interacted() override { calls.push_back(label + ".Interacted"); }
    void Entered() override { calls.push_back(label + ".Entered"); }
    void Exited() override { calls.push_back(label + ".Exited"); }
};

}  // namespace

// The match board on real physics under a camera straight above it, the manager and two clickable boxes on the
// interactable layer, and a table top on the environment layer below the board.
class InteractionManagerTest : public PieceFixture {
protected:
    void SetUp() override {
        PieceFixture::SetUp();
        calls.clear();
        engine::Input::Reset();
        engine::Screen::SetSize(1920, 1080);
        auto& s = scene();
        camera = MakeOverheadCamera(s);
        ui = s.CreateObject("Canvas")->AddComponent<GameUI>();
        a = MakeInteractable("A", glm::vec3(-1.0f, 0.5f, 0.0f));
        b = MakeInteractable("B", glm::vec3(-1.3f, 0.5f, 0.0f));
        engine::GameObject* table = s.CreateObject("Table");
        table->layer = engine::Layers::NameToLayer("Environment");
        table->transform().SetPosition(glm::vec3(0.0f, TableTop - 0.05f, 0.0f));
        table->AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(10.0f, 0.1f, 10.0f));
        manager = s.CreateObject("Interaction")->AddComponent<InteractionManager>();
        driver_->RunFrames(1);
    }
    void TearDown() override {
        engine::Input::Reset();
        engine::Screen::ResetForTests();
        PieceFixture::TearDown();
    }
    // A clickable box with the object that carries the collider below the one that carries the behaviour.
    RecordingInteractable* MakeInteractable(const std::string& label, glm::vec3 at) {
        engine::GameObject* go = scene().CreateObject(label);
        go->transform().SetPosition(at);
        auto* i = go->AddComponent<RecordingInteractable>();
        i->label = label;
        engine::GameObject* body = scene().CreateObject(label + "Body", &go->transform());
        body->layer = engine::Layers::NameToLayer("Interactable");
        auto* box = body->AddComponent<engine::BoxCollider>();
        box->SetSize(glm::vec3(0.2f));
        box->SetIsTrigger(true);
        return i;
    }
    void PointAt(glm::vec3 world) {
        engine::Input::QueueMouseMove(glm::vec2(camera->WorldToScreenPoint(world)));
        driver_->RunFrames(1);
    }
    void Click() {
        engine::Input::QueueMouseButton(0, true);
        driver_->RunFrames(1);
        engine::Input::QueueMouseButton(0, false);
        driver_->RunFrames(1);
    }
    // The click effects spawned so far.
    std::vector<engine::VisualEffect*> Effects() {
        std::vector<engine::VisualEffect*> out;
        for (auto* e : scene().FindObjectsOfType<engine::VisualEffect>())
            if (e->gameObject()->name == "VFX") out.push_back(e);
        return out;
    }
    static constexpr float TableTop = -0.15f;  // units, the environment's surface below the board's plane

    engine::Camera* camera = nullptr;
    GameUI* ui = nullptr;
    RecordingInteractable* a = nullptr;
    RecordingInteractable* b = nullptr;
    InteractionManager* manager = nullptr;
};

TEST_F(InteractionManagerTest, EnterLeaveAndClickInOrder) {
    PointAt(glm::vec3(-1.0f, 0.5f, 0.0f));
    EXPECT_EQ(calls, (std::vector<std::string>{"A.Entered"}));
    PointAt(glm::vec3(-1.02f, 0.5f, 0.0f));  // still over it
    Click();
    PointAt(glm::vec3(-1.3f, 0.5f, 0.0f));  // straight onto the other: the new one enters before the old one leaves
    PointAt(glm::vec3(0.5f, 0.0f, 0.5f));
    EXPECT_EQ(calls, (std::vector<std::string>{"A.Entered", "A.Interacted", "B.Entered", "A.Exited", "B.Exited"}));

    // A click while a screen holds a lock still reaches the object.
    calls.clear();
    ui->LockInstances = 1;
    PointAt(glm::vec3(-1.3f, 0.5f, 0.0f));
    Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"B.Entered", "B.Interacted"}));

    // One destroyed under the pointer is dropped without a call.
    calls.clear();
    scene().Destroy(b->gameObject());
    driver_->RunFrames(2);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(manager->currentInteractables.empty());
}

TEST_F(InteractionManagerTest, ThePieceAndBoardPointUnderThePointer) {
    std::vector<std::string> events;
    EventManager::PieceHovered.Subscribe(engine::ListenerKey(&events, 1), [&](PieceHoveredArgs& h) {
        events.push_back(h.Piece ? "hovered" : "hovered none");
    });
    EventManager::PieceUnhovered.Subscribe(engine::ListenerKey(&events, 2), [&](PieceHoveredArgs& h) {
        events.push_back(h.Piece ? "unhovered" : "unhovered none");
    });
    Piece* piece = MakePiece(enemy, glm::vec2(0.4f, 0.3f));
    driver_->RunFrames(1);
    PointAt(glm::vec3(0.4f, 0.0f, 0.3f));
    EXPECT_EQ(manager->HoveredPiece(), piece);
    PointAt(glm::vec3(0.41f, 0.0f, 0.3f));
    PointAt(glm::vec3(0.7f, 0.0f, -0.2f));
    EXPECT_EQ(manager->HoveredPiece(), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"hovered", "unhovered"}));
    EXPECT_NEAR(manager->HoveredPoint().x, 0.7f, 1e-3f);
    EXPECT_NEAR(manager->HoveredPoint().z, -0.2f, 1e-3f);
    EXPECT_NEAR(manager->HoveredNormal().y, 1.0f, 1e-4f);

    PointAt(glm::vec3(4.0f, 0.0f, 0.0f));  // past the floor
    EXPECT_EQ(manager->HoveredPoint(), glm::vec3(0.0f));
    EXPECT_EQ(manager->HoveredNormal(), glm::vec3(0.0f));
}

// The table's surroundings answer a click with the board's effect near the centre and the dust's far out.
TEST_F(InteractionManagerTest, AClickOnTheSurroundingsPlaysItsEffect) {
    struct Case {
        glm::vec3 at;
        bool locked;
        int effects;  // spawned by the click
    };
    const std::vector<Case> cases = {
        {{1.2f, TableTop, 0.0f}, false, 1},   // the board
        {{0.0f, TableTop, 1.5f}, false, 0},   // the ring between board and dust
        {{0.0f, TableTop, -2.0f}, false, 1},  // the dust
        {{1.2f, TableTop, 0.0f}, true, 0},    // locked
    };
    int spawned = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.z));
        ui->LockInstances = c.locked ? 1 : 0;
        PointAt(c.at);
        Click();
        spawned += c.effects;
        EXPECT_EQ(int(Effects().size()), spawned);
    }
    bool dustAtPoint = false;
    for (auto* e : Effects()) {
        glm::vec3 p = e->transform().Position();
        dustAtPoint |= glm::distance(p, glm::vec3(0.0f, TableTop, -2.0f)) < 1e-3f;
    }
    EXPECT_TRUE(dustAtPoint) << "spawned where the ray met the table";

    // Not within 0.4 of the Opus.
    ui->LockInstances = 0;
    MakePiece(player, glm::vec2(1.0f, 0.2f), glm::vec3(0.0f), false, true);
    driver_->RunFrames(1);
    PointAt(glm::vec3(1.05f, TableTop, 0.2f));
    Click();
    EXPECT_EQ(int(Effects().size()), spawned);
}
