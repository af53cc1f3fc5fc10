#pragma once

// Which of the artifact manager's slots an artifact asks for; a fruit finds its slot by its identifier.
enum class ArtifactType : int { TYPE_ARTIFACT = 0, RARITY_ARTIFACT = 1, LEGENDARY_ARTIFACT = 2 };
