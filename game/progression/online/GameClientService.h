#pragma once
#include "game/progression/online/ClientService.h"

// The in-game messages' receiver; nothing arrives, so it does nothing.
class GameClientService : public ClientService {
public:
    void ReceiveData(NetPacket&, ModuleType, ServiceType, CommandType) override {}
};
