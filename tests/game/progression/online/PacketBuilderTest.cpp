/*
 * Compares the bytes of packets built by PacketBuilder with lists written out by hand. The helpers
 * in the unnamed namespace assemble those lists without calling NetPacket's writers, so a mistake
 * in the writers cannot hide in the expectation. One table pairs each built packet with its bytes
 * and one loop checks them; two last lines check the length for the message with an optional part.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/progression/online/PacketBuilder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The left side comes in by value, so the sum grows in a copy. Bytes{0, 1, 2} + Str("ab") gives 0
// 1 2, then 0 0 0 2, then 0x61 0x62.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// The codec's string: a big-endian count and the bytes.
Bytes Str(const std::string& s) {
    const auto n = std::uint32_t(s.size());
    Bytes out{std::uint8_t(n >> 24), std::uint8_t(n >> 16), std::uint8_t(n >> 8), std::uint8_t(n)};
    out.insert(out.end(), s.begin(), s.end());
    return out;
}
// The same four-byte order as the count in Str: 258 becomes 0 0 1 2 and 300 becomes 0 0 1 44.
Bytes Int(std::uint32_t n) { return {std::uint8_t(n >> 24), std::uint8_t(n >> 16), std::uint8_t(n >> 8), std::uint8_t(n)}; }

}  // namespace

TEST(PacketBuilder, EveryMessagesBytes) {
    struct Case {
        const char* name;
        NetPacket packet;
        Bytes want;
    };
    // The byte before the payload runs from 1 to 25 down the table. It is third in rows that begin
    // with 0 or 3 and second in rows that begin with 2. Lists carry a count of their own, but the
    // bytes of PlayerStream do not, so they end where the packet ends.
    const Case cases[] = {
        {"CreateLobby", PacketBuilder::CreateLobby(), {3, 0, 1}},
        {"InviteToLobby", PacketBuilder::InviteToLobby("ab"), Bytes{0, 1, 2} + Str("ab")},
        {"RequestInvite", PacketBuilder::RequestInvite(), {3, 1, 3}},
        {"AcceptInvite", PacketBuilder::AcceptInvite("L1"), Bytes{3, 1, 4} + Str("L1")},
        {"KickPlayer", PacketBuilder::KickPlayer(""), Bytes{3, 1, 5} + Int(0)},
        {"StartGame", PacketBuilder::StartGame(), {3, 1, 6}},
        {"ReadyUp", PacketBuilder::ReadyUp(), {3, 1, 7}},
        {"PlayerList", PacketBuilder::PlayerList({"a", "bc"}), Bytes{0, 1, 8} + Int(2) + Str("a") + Str("bc")},
        {"ReadyState", PacketBuilder::ReadyState({"g"}, {true, false}),
         Bytes{0, 1, 9} + Int(1) + Str("g") + Int(2) + Bytes{1, 0}},
        {"LoadGame", PacketBuilder::LoadGame(), {0, 1, 10}},
        {"CheckInStates", PacketBuilder::CheckInStates({258}, {"u"}),
         Bytes{0, 1, 11} + Int(1) + Int(258) + Int(1) + Str("u")},
        {"ConfirmConnection", PacketBuilder::ConfirmConnection(), {0, 1, 12}},
        {"ConfirmInvite without a room", PacketBuilder::ConfirmInvite(true, -1), {0, 1, 13, 1}},
        {"ConfirmInvite with a room", PacketBuilder::ConfirmInvite(false, 7), Bytes{0, 1, 13, 0} + Int(7)},
        {"NextRound", PacketBuilder::NextRound(), {0, 1, 14}},
        {"SubmitDebuff", PacketBuilder::SubmitDebuff(9), {3, 1, 15, 9}},
        {"SubmitScore", PacketBuilder::SubmitScore(0x0102030405060708), {3, 1, 16, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"SendPlacement", PacketBuilder::SendPlacement({"g"}, {-1}),
         Bytes{3, 1, 17} + Int(1) + Str("g") + Int(1) + Bytes(8, 0xFF)},
        {"EndGame", PacketBuilder::EndGame(), {3, 1, 18}},
        {"PlayerDisconnected", PacketBuilder::PlayerDisconnected("g"), Bytes{0, 1, 19} + Str("g")},
        {"PlayerScore", PacketBuilder::PlayerScore("g", "12"), Bytes{2, 20} + Str("g") + Str("12")},
        {"PlayerGold", PacketBuilder::PlayerGold("g", 300), Bytes{2, 21} + Str("g") + Int(300)},
        {"ChatMessage", PacketBuilder::ChatMessage("n", "hi"), Bytes{2, 22} + Str("n") + Str("hi")},
        {"PlayerStream", PacketBuilder::PlayerStream("g", {9, 8, 7}), Bytes{2, 23} + Str("g") + Bytes{9, 8, 7}},
        {"PlayerStream, empty", PacketBuilder::PlayerStream("g", {}), Bytes{2, 23} + Str("g")},
        {"ChatEmote", PacketBuilder::ChatEmote("g", "wave"), Bytes{2, 24} + Str("g") + Str("wave")},
        {"PlayerPacts", PacketBuilder::PlayerPacts("g", {"BonfirePact"}),
         Bytes{2, 25} + Str("g") + Int(1) + Str("BonfirePact")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.packet.ByteArray(), c.want);
    }
    // A room of -1 is left out, which gives three leading bytes and the flag, 4 in all. Room 7
    // adds a four-byte int and makes 8.
    EXPECT_EQ(PacketBuilder::ConfirmInvite(true, -1).Length(), 4);
    EXPECT_EQ(PacketBuilder::ConfirmInvite(false, 7).Length(), 8);
}
