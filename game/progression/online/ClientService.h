/*
 * Gives message receivers one entry point that takes a packet together with its module, service
 * and command, and leaves the handling to the derived class.
 */
#pragma once
#include "engine/core/Component.h"
#include "game/progression/online/CommandType.h"
#include "game/progression/online/ModuleType.h"
#include "game/progression/online/ServiceType.h"
#include "game/save/NetPacket.h"

// A receiver of one service's messages.
class ClientService : public engine::Component {
public:
    virtual void ReceiveData(NetPacket& packet, ModuleType moduleType, ServiceType serviceType,
                             CommandType commandType) = 0;
};
