#pragma once
#include "engine/core/Scene.h"

// The still board scene ("--scene Dialogue") with the dialogue box over it: the guide conversation types out in the small box and is
// clicked (or Space) through, then starts again. A pact icon in the upper right shows the tooltip on hover.
void BuildDialogueDemo(engine::Scene& scene);
