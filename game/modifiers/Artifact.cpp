/*
 * Ties an artifact's active life to its model on the rug and its place in the manager. Activate
 * instantiates the asset's template and keeps the object the rug returns; Deactivate clears the
 * handlers, destroys that object and gives up the slot.
 */
#include "game/modifiers/Artifact.h"

#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "game/modifiers/ArtifactAsset.h"
#include "game/modifiers/ArtifactManager.h"
#include "game/modifiers/Rug.h"

void Artifact::Activate() {
    if (!AssetReference) return;
    const std::string path = AssetReference->ModelPath();
    engine::GameObject* model = engine::Templates::Has(path) ? engine::Templates::Instantiate(path) : nullptr;
    if (!model) return;
    engine::GameObject* placed = Rug::Instance ? Rug::Instance->AddAsset(model) : nullptr;
    if (!placed) {
        // A full rug (or none) has nowhere to show it, and nothing would ever take it away again.
        if (engine::Scene* scene = model->GetScene()) scene->Destroy(model);
        return;
    }
    obj = placed;
}

void Artifact::Deactivate() {
    listeners.RemoveAll();
    if (engine::GameObject* model = obj.Get())
        if (engine::Scene* scene = model->GetScene()) scene->Destroy(model);
    obj = nullptr;
    if (!AssetReference) return;
    // A fruit with the legendary type empties nothing here, so the manager retires it itself after
    // this call.
    if (ArtifactManager* manager = ArtifactManager::Instance.Get()) manager->EmptySlotOf(AssetReference->Type);
}
