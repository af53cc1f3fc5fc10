#pragma once
#include "game/presentation/GameScreen.h"

// The notification banner. Its messages come with the notifications.
class NotificationScreen : public GameScreen {};
