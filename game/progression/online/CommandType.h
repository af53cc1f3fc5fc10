/*
 * Numbers the online commands. PacketBuilder casts a value to the single byte it writes, so the
 * explicit numbers are part of the message format: renumbering one changes the bytes on the wire.
 */
#pragma once
#include <cstdint>

// The last header byte: what the message asks or tells.
enum class CommandType : std::uint8_t {
    EXIT = 0,
    CREATE_LOBBY = 1,
    LOBBY_INVITE = 2,
    REQUEST_INVITE = 3,
    ACCEPT_INVITE = 4,
    LOBBY_KICK = 5,
    START_GAME = 6,
    READY_UP = 7,
    PLAYER_LIST = 8,
    READY_STATE = 9,
    LOAD_GAME = 10,
    CHECK_IN_STATES = 11,
    CONFIRM_CONNECTION = 12,
    CONFIRM_INVITE = 13,
    NEXT_ROUND = 14,
    SUBMIT_DEBUFF = 15,
    SUBMIT_SCORE = 16,
    SEND_PLACEMENT = 17,
    END_GAME = 18,
    PLAYER_DISCONNECTED = 19,
    PLAYER_SCORE = 20,
    PLAYER_GOLD = 21,
    PLAYER_MESSAGE = 22,
    PLAYER_STREAM = 23,
    PLAYER_EMOTE = 24,
    PLAYER_PACTS = 25,
};
