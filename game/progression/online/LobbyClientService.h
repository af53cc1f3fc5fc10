#pragma once
#include "game/progression/online/ClientService.h"

// The lobby messages' receiver; nothing arrives, so it does nothing.
class LobbyClientService : public ClientService {
public:
    void ReceiveData(NetPacket&, ModuleType, ServiceType, CommandType) override {}
};
