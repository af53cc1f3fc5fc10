#pragma once

// What kind of encounter an enemy template is; authored on the template and read by the run modifiers that
// rewrite a run's encounters.
enum class EnemyType : int { BASE = 0, CHALLENGE = 1, BOSS = 2, DEVIL = 3, DIDIV = 4 };
