/*
 * Requests the effect once, at the position the object has when Start runs.
 */
#include "game/presentation/SpawnInVFX.h"

#include "engine/core/Transform.h"
#include "game/presentation/FXManager.h"

void SpawnInVFX::Start() { FXManager::SpawnVFX("SpawnIn", transform().Position(), scale, false); }
