#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/progression/online/CommandType.h"
#include "game/progression/online/ModuleType.h"
#include "game/progression/online/ServiceType.h"
#include "game/save/NetPacket.h"

// The messages of the online mode, as bytes: a header (module, service and command, or 2 and the command for the
// in-game player messages) and the payload in the byte codec's forms. Nothing in the game sends them yet; the
// formats are kept so a transport can be added without changing them.
class PacketBuilder {
public:
    // The empty GUID; nothing reads it.
    static inline std::string Guid = "00000000-0000-0000-0000-000000000000";

    static NetPacket CreateLobby();
    static NetPacket InviteToLobby(const std::string& toInvite);
    static NetPacket RequestInvite();
    static NetPacket AcceptInvite(const std::string& lobbyID);
    static NetPacket KickPlayer(const std::string& player);
    static NetPacket StartGame();
    static NetPacket ReadyUp();
    static NetPacket PlayerList(const std::vector<std::string>& usernames);
    static NetPacket ReadyState(const std::vector<std::string>& guids, const std::vector<bool>& ready);
    static NetPacket LoadGame();
    static NetPacket CheckInStates(const std::vector<std::int32_t>& playerIDs, const std::vector<std::string>& usernames);
    static NetPacket ConfirmConnection();
    // The room number follows only when it is not -1; a reader tells the two forms apart by the length.
    static NetPacket ConfirmInvite(bool createLobby, std::int32_t roomID);
    static NetPacket NextRound();
    static NetPacket SubmitDebuff(std::uint8_t debuffID);
    static NetPacket SubmitScore(std::int64_t score);
    static NetPacket SendPlacement(const std::vector<std::string>& guids, const std::vector<std::int64_t>& scores);
    static NetPacket EndGame();
    static NetPacket PlayerDisconnected(const std::string& guid);
    static NetPacket PlayerScore(const std::string& guid, const std::string& score);
    static NetPacket PlayerGold(const std::string& guid, std::int32_t gold);
    static NetPacket ChatMessage(const std::string& name, const std::string& message);
    // The stream's bytes go last, with no count.
    static NetPacket PlayerStream(const std::string& guid, const std::vector<std::uint8_t>& streamData);
    static NetPacket ChatEmote(const std::string& guid, const std::string& emote);
    static NetPacket PlayerPacts(const std::string& guid, const std::vector<std::string>& pactIdentifiers);

private:
    static NetPacket Header(ModuleType module, ServiceType service, CommandType command);
    static NetPacket PlayerHeader(CommandType command);
};
