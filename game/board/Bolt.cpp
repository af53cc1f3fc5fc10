#include "game/board/Bolt.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/board/GameBoard.h"
#include "game/board/GameBoardGenerator.h"

void Bolt::Init(const glm::vec3& direction, float speed, float boltStrength,
                engine::SharedList<BoltSource> sources) {
    Sources = std::move(sources);
    if (auto* rb = RB.Get()) rb->SetVelocity(direction * speed);
    strength = boltStrength;
    StartRoutine(SafetyRoutine());
}

engine::Routine Bolt::SafetyRoutine() {
    co_await engine::WaitForSeconds(SafetyTime);
    if (auto* board = GameBoard::Instance.Get()) {
        if (auto* generator = board->Generator.Get())
            std::erase_if(generator->BoardBolts, [&](const engine::Handle<Bolt>& b) { return b.Address() == this; });
    }
    Destroy();
}

void Bolt::Destroy() {
    StopAllRoutines();
    engine::GameObject* go = gameObject();
    if (go && go->IsAlive()) {
        if (auto* scene = go->GetScene()) scene->Destroy(go);
    }
}

void Bolt::Update() {
    auto* rb = RB.Get();
    auto* head = boltHead.Get();
    if (!rb || !head) return;
    const glm::vec3 back = -rb->Velocity();
    if (back.x * back.x + back.y * back.y + back.z * back.z > 1e-10f)
        head->transform().SetRotation(engine::LookRotation(back));
}
