/*
 * Tests NetPacket, a byte buffer with typed writers and readers and one cursor, CurrentIndex.
 * Writers append in big-endian order and leave the cursor alone; readers take values from the
 * cursor and move it, unless they are passed false to peek. Strings and arrays begin with a
 * four-byte count, while raw bytes have none, so values must be read back in the order and with
 * the types they were written. The later tests cover insertion at the front, removal, damaged
 * text, and the rule that a failed call changes neither the bytes nor the cursor.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "game/save/NetPacket.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The sizes add up to the final cursor: 4 for the int, 4 + 3 for "abc", and 4 + 2 * 4 for the two
// ints, 23 in all.
TEST(NetPacket, WorkedExampleByteForByte) {
    NetPacket p;
    p.Write(std::int32_t{258});
    // A literal is a char pointer, which C++ converts to bool in preference to std::string. The
    // expected count and letters hold only while a text overload takes the literal; a bool would
    // add the single byte 1.
    p.Write("abc");
    p.Write(std::vector<std::int32_t>{1, 2});
    EXPECT_EQ(p.ByteArray(), (Bytes{0x00, 0x00, 0x01, 0x02, 0x00, 0x00, 0x00, 0x03, 0x61, 0x62, 0x63, 0x00,
                                    0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02}));
    EXPECT_EQ(p.CurrentIndex, 0);  // writers never move the cursor

    NetPacket back(p.ByteArray());
    EXPECT_EQ(back.ReadInt(), 258);
    EXPECT_EQ(back.ReadString(), "abc");
    EXPECT_EQ(back.ReadInts(), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(back.CurrentIndex, 23);
    EXPECT_EQ(back.UnreadLength(), 0);
}

TEST(NetPacket, FixedWidthFormsAreBigEndian) {
    struct Case {
        const char* name;
        // Each row's lambda picks the overload through the type of its argument, which is why the
        // numbers are spelled with explicit types such as std::int16_t{-2}.
        std::function<void(NetPacket&)> write;
        Bytes want;
    };
    // Signed values go out in two's complement, so -2 is FF FE as a short and FF FF FF FE as an
    // int. Floats and doubles go out as their IEEE 754 bits, so -0 keeps its sign in the leading
    // 0x80. In the string array, each element has a count of its own after the array's count, and
    // the empty string is four zero bytes.
    const Case cases[] = {
        {"byte", [](NetPacket& p) { p.Write(std::uint8_t{0xAB}); }, {0xAB}},
        {"true", [](NetPacket& p) { p.Write(true); }, {0x01}},
        {"false", [](NetPacket& p) { p.Write(false); }, {0x00}},
        {"char e-acute", [](NetPacket& p) { p.Write(u'\u00E9'); }, {0x00, 0xE9}},
        {"short -2", [](NetPacket& p) { p.Write(std::int16_t{-2}); }, {0xFF, 0xFE}},
        {"ushort", [](NetPacket& p) { p.Write(std::uint16_t{0x1234}); }, {0x12, 0x34}},
        {"int -2", [](NetPacket& p) { p.Write(std::int32_t{-2}); }, {0xFF, 0xFF, 0xFF, 0xFE}},
        {"uint max", [](NetPacket& p) { p.Write(std::uint32_t{0xFFFFFFFF}); }, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"long min", [](NetPacket& p) { p.Write(std::numeric_limits<std::int64_t>::min()); },
         {0x80, 0, 0, 0, 0, 0, 0, 0}},
        {"long max", [](NetPacket& p) { p.Write(std::numeric_limits<std::int64_t>::max()); },
         {0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"ulong max", [](NetPacket& p) { p.Write(std::numeric_limits<std::uint64_t>::max()); },
         {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"ulong order", [](NetPacket& p) { p.Write(std::uint64_t{0x0102030405060708}); },
         {1, 2, 3, 4, 5, 6, 7, 8}},
        {"float 1", [](NetPacket& p) { p.Write(1.0f); }, {0x3F, 0x80, 0x00, 0x00}},
        {"float -0", [](NetPacket& p) { p.Write(-0.0f); }, {0x80, 0x00, 0x00, 0x00}},
        {"double -0", [](NetPacket& p) { p.Write(-0.0); }, {0x80, 0, 0, 0, 0, 0, 0, 0}},
        {"double 1", [](NetPacket& p) { p.Write(1.0); }, {0x3F, 0xF0, 0, 0, 0, 0, 0, 0}},
        {"empty string", [](NetPacket& p) { p.Write(""); }, {0, 0, 0, 0}},
        // The count is of UTF-8 bytes, not of characters.
        {"e-acute string", [](NetPacket& p) { p.Write("\u00E9"); }, {0, 0, 0, 2, 0xC3, 0xA9}},
        {"raw bytes", [](NetPacket& p) { p.Write(Bytes{9, 8, 7}); }, {9, 8, 7}},
        {"empty int array", [](NetPacket& p) { p.Write(std::vector<std::int32_t>{}); }, {0, 0, 0, 0}},
        {"bool array", [](NetPacket& p) { p.Write(std::vector<bool>{true, false}); }, {0, 0, 0, 2, 1, 0}},
        {"string array", [](NetPacket& p) { p.Write(std::vector<std::string>{"a", ""}); },
         {0, 0, 0, 2, 0, 0, 0, 1, 0x61, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        NetPacket p;
        c.write(p);
        EXPECT_EQ(p.ByteArray(), c.want) << c.name;
    }
}

TEST(NetPacket, ValuesRoundTripIncludingExtremesAndBitPatterns) {
    NetPacket p;
    p.Write(std::numeric_limits<std::int64_t>::min());
    p.Write(std::numeric_limits<std::int64_t>::max());
    p.Write(std::numeric_limits<std::uint64_t>::max());
    p.Write(std::numeric_limits<std::int32_t>::min());
    p.Write(std::numeric_limits<std::int16_t>::min());
    p.Write(-0.0f);
    p.Write(-0.0);
    p.Write(std::bit_cast<float>(0x7FC01234u));                    // a quiet NaN with a payload
    p.Write(std::bit_cast<double>(0xFFF8000000000ABCull));         // a negative quiet NaN with a payload
    p.Write(std::numeric_limits<float>::denorm_min());
    p.Write(-std::numeric_limits<double>::infinity());
    p.Write(u'\uFFFF');
    p.Write("\u00E9");
    p.Write(std::vector<double>{1.5, -2.25});
    p.Write(std::vector<char16_t>{u'a', u'\u20AC'});

    // The reads below must follow the order of the writes above, since nothing in the bytes marks
    // a value's type.
    NetPacket r(p.ByteArray());
    EXPECT_EQ(r.ReadLong(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(r.ReadLong(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(r.ReadULong(), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(r.ReadInt(), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(r.ReadShort(), std::numeric_limits<std::int16_t>::min());
    // Bits are compared here, not values: -0.0 equals 0.0 under ==, and a NaN equals nothing,
    // itself included. A lost sign or NaN payload would go unseen, or a correct NaN would fail.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(r.ReadFloat()), 0x80000000u);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(r.ReadDouble()), 0x8000000000000000ull);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(r.ReadFloat()), 0x7FC01234u);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(r.ReadDouble()), 0xFFF8000000000ABCull);
    EXPECT_EQ(r.ReadFloat(), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(r.ReadDouble(), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(r.ReadChar(), u'\uFFFF');
    EXPECT_EQ(r.ReadString(), "\u00E9");
    EXPECT_EQ(r.ReadDoubles(), (std::vector<double>{1.5, -2.25}));
    EXPECT_EQ(r.ReadChars(), (std::vector<char16_t>{u'a', u'\u20AC'}));
    // Nothing left over means that each reader took exactly as many bytes as its writer had put
    // down.
    EXPECT_EQ(r.UnreadLength(), 0);
}

TEST(NetPacket, AnyNonzeroByteReadsAsTrue) {
    // Three single bools come first, then an array: the count 2 in four bytes, followed by 0x80
    // and 0x00.
    NetPacket p(Bytes{0x00, 0x02, 0xFF, 0, 0, 0, 2, 0x80, 0x00});
    EXPECT_FALSE(p.ReadBool());
    EXPECT_TRUE(p.ReadBool());
    EXPECT_TRUE(p.ReadBool());
    EXPECT_EQ(p.ReadBools(), (std::vector<bool>{true, false}));
}

TEST(NetPacket, PeekLeavesTheCursorAndConsumeMovesItBySize) {
    NetPacket p;
    p.Write(true);
    EXPECT_TRUE(p.ReadBool(false));
    // The second peek gives the same answer, because the first did not move the cursor.
    EXPECT_TRUE(p.ReadBool(false));
    EXPECT_EQ(p.CurrentIndex, 0);

    NetPacket q;
    q.Write(std::uint8_t{1});
    q.Write(std::int16_t{2});
    q.Write(std::int64_t{3});
    q.Write("xy");
    q.Write(std::vector<std::string>{"one", "two"});
    q.Write(std::vector<std::uint16_t>{4, 5, 6});

    q.ReadByte();
    EXPECT_EQ(q.CurrentIndex, 1);
    EXPECT_EQ(q.ReadShort(false), 2);
    EXPECT_EQ(q.CurrentIndex, 1);
    q.ReadShort();
    EXPECT_EQ(q.CurrentIndex, 3);
    EXPECT_EQ(q.ReadLong(false), 3);
    q.ReadLong();
    // 1 for the byte, 2 for the short and 8 for the long.
    EXPECT_EQ(q.CurrentIndex, 11);

    EXPECT_EQ(q.ReadString(false), "xy");
    EXPECT_EQ(q.CurrentIndex, 11);
    EXPECT_EQ(q.ReadString(), "xy");
    EXPECT_EQ(q.CurrentIndex, 17);  // 4 + n

    const std::vector<std::string> two{"one", "two"};
    EXPECT_EQ(q.ReadStrings(false), two);
    EXPECT_EQ(q.CurrentIndex, 17);
    EXPECT_EQ(q.ReadStrings(), two);
    // The array's own count takes 4, and each three-letter string takes 4 + 3, so the cursor goes
    // from 17 to 35.
    EXPECT_EQ(q.CurrentIndex, 17 + 4 + 7 + 7);

    EXPECT_EQ(q.ReadUShorts(false), (std::vector<std::uint16_t>{4, 5, 6}));
    EXPECT_EQ(q.CurrentIndex, 35);
    // What is left is the count 3 and three two-byte values, 10 bytes. Neither this call nor the
    // peeks around it move the cursor.
    EXPECT_EQ(q.UnreadByteArray(), (Bytes{0, 0, 0, 3, 0, 4, 0, 5, 0, 6}));
    EXPECT_EQ(q.ReadBytes(4, false), (Bytes{0, 0, 0, 3}));
    EXPECT_EQ(q.ReadBytes(4), (Bytes{0, 0, 0, 3}));
    EXPECT_EQ(q.CurrentIndex, 39);
    // Reading the count as four raw bytes took the cursor from 35 to 39, which leaves the three
    // shorts, 6 bytes.
    EXPECT_EQ(q.UnreadLength(), 6);
}

TEST(NetPacket, EmptyPacket) {
    NetPacket p;
    EXPECT_EQ(p.Length(), 0);
    EXPECT_EQ(p.UnreadLength(), 0);
    EXPECT_TRUE(p.ByteArray().empty());
    EXPECT_TRUE(p.UnreadByteArray().empty());
    // Asking for no bytes at the very end is allowed. With the cursor beyond the end the same
    // request throws, as the failure table further down shows.
    EXPECT_TRUE(p.ReadBytes(0).empty());
    EXPECT_THROW(p.ReadByte(), NetPacketError);
    // Strings and arrays fail here on the count itself, for which there are no four bytes.
    EXPECT_THROW(p.ReadString(), NetPacketError);
    EXPECT_THROW(p.ReadInts(), NetPacketError);
}

TEST(NetPacket, MalformedUtf8BecomesReplacementCharacters) {
    struct Case {
        const char* name;
        Bytes text;
        std::string want;
    };
    // U+FFFD, the replacement character, as its three UTF-8 bytes.
    const std::string R = "\xEF\xBF\xBD";
    // A sequence that starts well and then breaks off gives one replacement for the whole piece:
    // E2 82 before "A" counts once. Where the second byte is already impossible after the first,
    // each byte is replaced alone, so the surrogate ED A0 80 gives three and F4 90 80 80 gives
    // four.
    const Case cases[] = {
        {"lone continuation", {0x80}, R},
        {"truncated two-byte", {0xC3}, R},
        {"overlong slash", {0xC0, 0xAF}, R + R},
        {"surrogate", {0xED, 0xA0, 0x80}, R + R + R},
        {"beyond U+10FFFF", {0xF4, 0x90, 0x80, 0x80}, R + R + R + R},
        {"truncated three-byte then ASCII", {0xE2, 0x82, 0x41}, R + "A"},
        {"valid four-byte", {0xF0, 0x9F, 0x98, 0x80}, "\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases) {
        NetPacket p;
        // The count and the raw bytes are written separately, because the string writer would
        // repair the text before it reached the buffer.
        p.Write(static_cast<std::int32_t>(c.text.size()));
        p.Write(c.text);
        EXPECT_EQ(p.ReadString(), c.want) << c.name;
        EXPECT_EQ(p.UnreadLength(), 0) << c.name;  // the cursor moves by the stored count, whatever the decoding
    }
    // A malformed text is written as its well-formed equivalent, so the count always matches the bytes.
    NetPacket w;
    w.Write(std::string("a\xFF"));
    // The bad byte grows from one byte to three, so the count is 1 + 3 = 4 and not the 2 of the
    // original string.
    EXPECT_EQ(w.ByteArray(), (Bytes{0, 0, 0, 4, 0x61, 0xEF, 0xBF, 0xBD}));
}

// An insertion shifts the bytes but not the cursor's number, so the cursor then points at
// different data. A caller who has already read part of the packet has to allow for that.
TEST(NetPacket, InsertAtStartKeepsTheCursorNumber) {
    NetPacket p(Bytes{0xAA, 0xBB});
    p.CurrentIndex = 1;
    NetPacket one(Bytes{0xAA});
    one.CurrentIndex = 1;
    one.InsertAtStart(std::int32_t{7});
    EXPECT_EQ(one.ByteArray(), (Bytes{0, 0, 0, 7, 0xAA}));
    EXPECT_EQ(one.CurrentIndex, 1);
    EXPECT_EQ(one.ReadByte(), 0);  // the second byte of the inserted int

    // Insertions stack up in reverse, so the value that should come first goes in last. Here the
    // byte 0x01 ends up ahead of "hi", and the cursor, still 1, stands just after it on the
    // string's count.
    p.InsertAtStart("hi");
    p.InsertAtStart(std::uint8_t{0x01});
    EXPECT_EQ(p.ByteArray(), (Bytes{0x01, 0, 0, 0, 2, 0x68, 0x69, 0xAA, 0xBB}));
    EXPECT_EQ(p.CurrentIndex, 1);
    EXPECT_EQ(p.ReadString(), "hi");
    EXPECT_EQ(p.ReadByte(), 0xAA);

    NetPacket d;
    d.InsertAtStart(-0.0);
    d.InsertAtStart(std::uint16_t{0x0102});
    EXPECT_EQ(d.ByteArray(), (Bytes{1, 2, 0x80, 0, 0, 0, 0, 0, 0, 0}));
}

// The cursor goes back by the number of removed bytes that lay before it. With the cursor at 5,
// removing 2 from 0 takes off both and gives 3; removing 4 from 4 takes off only byte 4 and gives
// 4; a range that starts at 5 or later takes off nothing.
TEST(NetPacket, RemoveMovesTheCursorBackOnlyForBytesBeforeIt) {
    struct Case {
        const char* name;
        std::int32_t cursor, offset, count, wantCursor;
    };
    const Case cases[] = {
        {"range before the cursor", 5, 0, 2, 3},
        {"range after the cursor", 5, 6, 2, 5},
        {"range starting at the cursor", 5, 5, 2, 5},
        {"range ending at the cursor", 5, 3, 2, 3},
        // Inside the range: it lands on the first byte after the removal, never before offset.
        {"cursor inside the range", 5, 4, 4, 4},
        {"cursor inside a range from 0", 5, 0, 8, 0},
        {"nothing removed", 5, 2, 0, 5},
    };
    for (const Case& c : cases) {
        NetPacket p(Bytes{0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
        p.CurrentIndex = c.cursor;
        p.Remove(c.offset, c.count);
        EXPECT_EQ(p.Length(), 10 - c.count) << c.name;
        EXPECT_EQ(p.CurrentIndex, c.wantCursor) << c.name;
    }
    NetPacket p(Bytes{0, 1, 2, 3, 4});
    p.Remove(1, 2);
    // Bytes 1 and 2 go, and the tail closes up behind byte 0.
    EXPECT_EQ(p.ByteArray(), (Bytes{0, 3, 4}));
    p.Clear();
    EXPECT_EQ(p.Length(), 0);
    EXPECT_EQ(p.CurrentIndex, 0);
}

// Every failure throws the packet's own error and leaves the packet exactly as it was.
TEST(NetPacket, FailuresThrowAndLeaveThePacketUntouched) {
    // Builds the byte 0xEE, a count that may be false, and whatever data follows it. With the
    // cursor at 1, a reader meets the count first.
    auto withCount = [](std::int32_t count, Bytes tail) {
        NetPacket p;
        p.Write(std::uint8_t{0xEE});  // the cursor starts at 1, so "unchanged" is not just "reset to 0"
        p.Write(count);
        p.Write(tail);
        return p.ByteArray();
    };
    struct Case {
        const char* name;
        Bytes content;
        std::int32_t cursor;
        std::function<void(NetPacket&)> op;
    };
    // Some rows fail only after part of the work is done. In the part-way string array the first
    // string, "a", is complete and the second claims 9 bytes where one is left, so the cursor has
    // to return to 1. In the last row, offset 1 plus the largest int does not fit 32 bits, so a
    // range check that added them as such could not be relied on. A cursor outside the packet
    // fails even a read of no bytes.
    const Case cases[] = {
        {"int past the end", {0xEE, 1, 2, 3}, 1, [](NetPacket& p) { p.ReadInt(); }},
        {"long past the end", {0xEE, 1, 2, 3, 4, 5, 6, 7}, 1, [](NetPacket& p) { p.ReadLong(); }},
        {"byte at the end", {0xEE}, 1, [](NetPacket& p) { p.ReadByte(); }},
        {"peek past the end", {0xEE, 1}, 1, [](NetPacket& p) { p.ReadDouble(false); }},
        {"cursor negative", {0xEE, 1, 2, 3, 4}, -1, [](NetPacket& p) { p.ReadByte(); }},
        {"cursor past the end", {0xEE}, 2, [](NetPacket& p) { p.ReadBytes(0); }},
        {"unread bytes with cursor past the end", {0xEE}, 2, [](NetPacket& p) { p.UnreadByteArray(); }},
        {"negative byte count", {0xEE, 1}, 1, [](NetPacket& p) { p.ReadBytes(-1); }},
        {"byte count past the end", {0xEE, 1}, 1, [](NetPacket& p) { p.ReadBytes(2); }},
        {"string count cut short", {0xEE, 0, 0, 0}, 1, [](NetPacket& p) { p.ReadString(); }},
        {"negative string length", withCount(-1, {}), 1, [](NetPacket& p) { p.ReadString(); }},
        {"string longer than what is left", withCount(3, {0x61, 0x62}), 1, [](NetPacket& p) { p.ReadString(); }},
        {"huge string length", withCount(0x7FFFFFFF, {0x61}), 1, [](NetPacket& p) { p.ReadString(); }},
        {"negative array count", withCount(-5, {}), 1, [](NetPacket& p) { p.ReadInts(); }},
        {"most negative array count", withCount(std::numeric_limits<std::int32_t>::min(), {}), 1,
         [](NetPacket& p) { p.ReadLongs(); }},
        {"array count larger than what is left", withCount(3, {0, 0, 0, 1, 0, 0, 0, 2}), 1,
         [](NetPacket& p) { p.ReadInts(); }},
        // Two billion elements claimed by a nine-byte blob: refused before any allocation.
        {"huge array count", withCount(0x7FFFFFFF, {}), 1, [](NetPacket& p) { p.ReadDoubles(); }},
        {"huge string array count", withCount(0x7FFFFFFF, {}), 1, [](NetPacket& p) { p.ReadStrings(); }},
        {"string array failing part-way", withCount(2, {0, 0, 0, 1, 0x61, 0, 0, 0, 9, 0x62}), 1,
         [](NetPacket& p) { p.ReadStrings(); }},
        {"bool array cut short", withCount(2, {1}), 1, [](NetPacket& p) { p.ReadBools(); }},
        {"remove negative offset", {0xEE, 1, 2}, 1, [](NetPacket& p) { p.Remove(-1, 1); }},
        {"remove negative count", {0xEE, 1, 2}, 1, [](NetPacket& p) { p.Remove(0, -1); }},
        {"remove past the end", {0xEE, 1, 2}, 1, [](NetPacket& p) { p.Remove(2, 2); }},
        {"remove with overflowing end", {0xEE, 1, 2}, 1,
         [](NetPacket& p) { p.Remove(1, std::numeric_limits<std::int32_t>::max()); }},
    };
    for (const Case& c : cases) {
        // Each row gets a packet of its own, so a failure in one cannot disturb the next.
        NetPacket p(c.content);
        p.CurrentIndex = c.cursor;
        EXPECT_THROW(c.op(p), NetPacketError) << c.name;
        EXPECT_EQ(p.CurrentIndex, c.cursor) << c.name;
        // Chiefly for the Remove rows: a bad range must be refused before any byte is moved.
        EXPECT_EQ(p.ByteArray(), c.content) << c.name;
    }
}

TEST(NetPacket, ToProperEndianReversesInPlace) {
    Bytes b{1, 2, 3};
    Bytes& same = NetPacket::ToProperEndian(b);
    // The call returns the very vector it was given, so the caller's bytes are reversed and no
    // copy is made. Three bytes show that the middle one stays in place.
    EXPECT_EQ(&same, &b);
    EXPECT_EQ(b, (Bytes{3, 2, 1}));
}

}  // namespace
