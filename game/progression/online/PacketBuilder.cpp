/*
 * Builds each online message as a NetPacket by writing a header and then the payload fields in a
 * fixed order. Lobby and room messages start from Header with three bytes, in-game player messages
 * from PlayerHeader with two. The functions share no state and return a fresh packet. A reader has
 * to take the fields in the order they are written here, so swapping two Write calls changes the
 * format.
 */
#include "game/progression/online/PacketBuilder.h"

// The enum classes do not convert by themselves; the casts also fix each field at one byte.
// StartGame, for example, gives 3, 1, 6.
NetPacket PacketBuilder::Header(ModuleType module, ServiceType service, CommandType command) {
    NetPacket p;
    p.Write(std::uint8_t(module));
    p.Write(std::uint8_t(service));
    p.Write(std::uint8_t(command));
    return p;
}

// There is no module byte here, so the command sits second instead of third: PlayerGold opens with
// 2, 21.
NetPacket PacketBuilder::PlayerHeader(CommandType command) {
    NetPacket p;
    p.Write(std::uint8_t(ServiceType::GAME));
    p.Write(std::uint8_t(command));
    return p;
}

namespace {
// Short names for the header values used below. Messages built with ROOM start with byte 3, those
// built with NONE start with byte 0.
constexpr ModuleType ROOM = ModuleType::GAMEROOM;
constexpr ModuleType NONE = ModuleType::NONE;
constexpr ServiceType LOBBY = ServiceType::LOBBY;
}  // namespace

// The one room message whose service is NONE rather than LOBBY, so its bytes are 3, 0, 1.
NetPacket PacketBuilder::CreateLobby() { return Header(ROOM, ServiceType::NONE, CommandType::CREATE_LOBBY); }

NetPacket PacketBuilder::InviteToLobby(const std::string& toInvite) {
    NetPacket p = Header(NONE, LOBBY, CommandType::LOBBY_INVITE);
    p.Write(toInvite);
    return p;
}

NetPacket PacketBuilder::RequestInvite() { return Header(ROOM, LOBBY, CommandType::REQUEST_INVITE); }

NetPacket PacketBuilder::AcceptInvite(const std::string& lobbyID) {
    NetPacket p = Header(ROOM, LOBBY, CommandType::ACCEPT_INVITE);
    p.Write(lobbyID);
    return p;
}

NetPacket PacketBuilder::KickPlayer(const std::string& player) {
    NetPacket p = Header(ROOM, LOBBY, CommandType::LOBBY_KICK);
    p.Write(player);
    return p;
}

NetPacket PacketBuilder::StartGame() { return Header(ROOM, LOBBY, CommandType::START_GAME); }
NetPacket PacketBuilder::ReadyUp() { return Header(ROOM, LOBBY, CommandType::READY_UP); }

NetPacket PacketBuilder::PlayerList(const std::vector<std::string>& usernames) {
    NetPacket p = Header(NONE, LOBBY, CommandType::PLAYER_LIST);
    p.Write(usernames);
    return p;
}

// The two lists are written one after the other and matched by position, so the caller must pass
// them in the same order and length; nothing here checks it.
NetPacket PacketBuilder::ReadyState(const std::vector<std::string>& guids, const std::vector<bool>& ready) {
    NetPacket p = Header(NONE, LOBBY, CommandType::READY_STATE);
    p.Write(guids);
    p.Write(ready);
    return p;
}

NetPacket PacketBuilder::LoadGame() { return Header(NONE, LOBBY, CommandType::LOAD_GAME); }

// The ids and names are matched by position, as in ReadyState.
NetPacket PacketBuilder::CheckInStates(const std::vector<std::int32_t>& playerIDs,
                                       const std::vector<std::string>& usernames) {
    NetPacket p = Header(NONE, LOBBY, CommandType::CHECK_IN_STATES);
    p.Write(playerIDs);
    p.Write(usernames);
    return p;
}

NetPacket PacketBuilder::ConfirmConnection() { return Header(NONE, LOBBY, CommandType::CONFIRM_CONNECTION); }

// With roomID -1 the payload is the flag alone; with 7 it is the flag followed by 7. The number
// therefore has to stay the last field.
NetPacket PacketBuilder::ConfirmInvite(bool createLobby, std::int32_t roomID) {
    NetPacket p = Header(NONE, LOBBY, CommandType::CONFIRM_INVITE);
    p.Write(createLobby);
    if (roomID != -1) p.Write(roomID);
    return p;
}

NetPacket PacketBuilder::NextRound() { return Header(NONE, LOBBY, CommandType::NEXT_ROUND); }

NetPacket PacketBuilder::SubmitDebuff(std::uint8_t debuffID) {
    NetPacket p = Header(ROOM, LOBBY, CommandType::SUBMIT_DEBUFF);
    p.Write(debuffID);
    return p;
}

// The score travels as a 64-bit integer here, while PlayerScore sends it as text; the two payloads
// are not interchangeable.
NetPacket PacketBuilder::SubmitScore(std::int64_t score) {
    NetPacket p = Header(ROOM, LOBBY, CommandType::SUBMIT_SCORE);
    p.Write(score);
    return p;
}

// Entry i of the scores belongs to entry i of the GUIDs.
NetPacket PacketBuilder::SendPlacement(const std::vector<std::string>& guids, const std::vector<std::int64_t>& scores) {
    NetPacket p = Header(ROOM, LOBBY, CommandType::SEND_PLACEMENT);
    p.Write(guids);
    p.Write(scores);
    return p;
}

NetPacket PacketBuilder::EndGame() { return Header(ROOM, LOBBY, CommandType::END_GAME); }

NetPacket PacketBuilder::PlayerDisconnected(const std::string& guid) {
    NetPacket p = Header(NONE, LOBBY, CommandType::PLAYER_DISCONNECTED);
    p.Write(guid);
    return p;
}

NetPacket PacketBuilder::PlayerScore(const std::string& guid, const std::string& score) {
    NetPacket p = PlayerHeader(CommandType::PLAYER_SCORE);
    p.Write(guid);
    p.Write(score);
    return p;
}

NetPacket PacketBuilder::PlayerGold(const std::string& guid, std::int32_t gold) {
    NetPacket p = PlayerHeader(CommandType::PLAYER_GOLD);
    p.Write(guid);
    p.Write(gold);
    return p;
}

// The sender is given by name, unlike the other player messages, which start with a GUID.
NetPacket PacketBuilder::ChatMessage(const std::string& name, const std::string& message) {
    NetPacket p = PlayerHeader(CommandType::PLAYER_MESSAGE);
    p.Write(name);
    p.Write(message);
    return p;
}

// The GUID must come first: the stream has no count, so a field written after it could not be told
// from its bytes.
NetPacket PacketBuilder::PlayerStream(const std::string& guid, const std::vector<std::uint8_t>& streamData) {
    NetPacket p = PlayerHeader(CommandType::PLAYER_STREAM);
    p.Write(guid);
    p.Write(streamData);
    return p;
}

NetPacket PacketBuilder::ChatEmote(const std::string& guid, const std::string& emote) {
    NetPacket p = PlayerHeader(CommandType::PLAYER_EMOTE);
    p.Write(guid);
    p.Write(emote);
    return p;
}

NetPacket PacketBuilder::PlayerPacts(const std::string& guid, const std::vector<std::string>& pactIdentifiers) {
    NetPacket p = PlayerHeader(CommandType::PLAYER_PACTS);
    p.Write(guid);
    p.Write(pactIdentifiers);
    return p;
}
