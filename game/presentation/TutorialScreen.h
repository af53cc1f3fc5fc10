#pragma once
#include "game/presentation/GameScreen.h"

// The tutorial's arrows and hints. Their steps come with the tutorial.
class TutorialScreen : public GameScreen {};
