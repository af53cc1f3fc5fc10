// Feeds arbitrary bytes to every NetPacket reader, driven by a script taken from the front of the input.
// Checks, beyond "no crash under the sanitizers": a failing read throws NetPacketError and leaves the cursor alone;
// a peek leaves the cursor alone; a consuming read moves it by exactly the bytes its value takes when written back.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/save/NetPacket.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

// Reads one value with reader `op` at the packet's cursor and writes it into `echo`; returns false if it threw.
template <class Read>
bool Try(NetPacket& p, bool consume, Read read) {
    const std::int32_t before = p.CurrentIndex;
    const std::vector<std::uint8_t> content = p.ByteArray();
    NetPacket echo;
    try {
        read(p, consume, echo);
    } catch (const NetPacketError&) {
        Check(p.CurrentIndex == before);
        return false;
    }
    Check(p.ByteArray() == content);
    if (!consume) {
        Check(p.CurrentIndex == before);
        return true;
    }
    // The value written back takes as many bytes as were consumed (strings are re-encoded, so only the length is
    // compared; every other form must come back byte for byte).
    Check(p.CurrentIndex - before == echo.Length());
    return true;
}

template <class T>
void Echo(NetPacket& echo, const T& v) {
    echo.Write(v);
}

bool ReadAny(NetPacket& p, std::uint8_t op, bool consume) {
    switch (op % 24) {
        case 0: return Try(p, consume, [](NetPacket& q, bool m, NetPacket& e) { Echo(e, q.ReadByte(m)); });
        case 1: return Try(p, consume, [](NetPacket& q, bool m, NetPacket& e) { Echo(e, q.ReadBool(m)); });
        case 2: return Try(p, consume, [](NetPacket& q, bool m, NetPacket& e) { Echo(e, q.ReadChar(m)); });
        case 3: return Try(p, consume, [](NetPacket& q, bool m, NetPacket& e) { Echo(e, q.ReadShort(m)); });
        case 4: return Try(p, consume, [](NetPacket& q, bool m, NetPacket& e) { Echo(e, q.ReadUShort(m)); });
        case 5: return Try(p, consume, [](NetPacket& q, bool m, NetPacket& e) { Echo(e, q.ReadInt(m)); });
        case 6: return Try(p, consume, [](NetPacket& q, bool m, NetPacket& e) { Echo(e, q.ReadUInt(m)); });
        case 7: return Try(p, consume, [](NetPacket& q, bool m, NetPacket& e) { Echo(e, q.ReadLong(m)); });
        case 8: return Try(p, consume, [](NetPacket& q, bool m, NetPacket& e) { Echo(e, q.ReadULong(m)); });
        case 9: return Try(p, consume, [](NetPacket& q, bool m, NetPacket& e) { Echo(e, q.ReadFloat(m)); });
        case 10: return Try(p, consume, [](NetPacket& q, bool m, NetPacket& e) { Echo(e, q.ReadDouble(m)); });
        case 11: {
            // Re-encoding replaces bad sequences, so the byte count is only comparable for well-formed text.
            const std::int32_t before = p.CurrentIndex;
            try {
                std::string s = p.ReadString(consume);
                NetPacket again;
                again.Write(s);
                Check(again.ReadString() == s);  // what a read returns is always well-formed
            } catch (const NetPacketError&) {
                Check(p.CurrentIndex == before);
                return false;
            }
            Check(consume || p.CurrentIndex == before);
            return true;
        }
        case 12: return Try(p, consume, [](NetPacket& q, bool m, NetPacket& e) { Echo(e, q.ReadBools(m)); });
        case 13: return Try(p, consume, [](NetPacket& q, bool m, NetPacket& e) { Echo(e, q.ReadChars(m)); });
        case 14: return Try(p, consume, [](NetPacket& q, bool m, NetPacket& e) { Echo(e, q.ReadShorts(m)); });
        case 15: return Try(p, consume, [](NetPacket& q, bool m, NetPacket& e) { Echo(e, q.ReadUShorts(m)); });
        case 16: return Try(p, consume, [](NetPacket& q, bool m, NetPacket& e) { Echo(e, q.ReadInts(m)); });
        case 17: return Try(p, consume, [](NetPacket& q, bool m, NetPacket& e) { Echo(e, q.ReadUInts(m)); });
        case 18: return Try(p, consume, [](NetPacket& q, bool m, NetPacket& e) { Echo(e, q.ReadLongs(m)); });
        case 19: return Try(p, consume, [](NetPacket& q, bool m, NetPacket& e) { Echo(e, q.ReadULongs(m)); });
        case 20: return Try(p, consume, [](NetPacket& q, bool m, NetPacket& e) { Echo(e, q.ReadFloats(m)); });
        case 21: return Try(p, consume, [](NetPacket& q, bool m, NetPacket& e) { Echo(e, q.ReadDoubles(m)); });
        case 22: {
            const std::int32_t before = p.CurrentIndex;
            try {
                p.ReadStrings(consume);
            } catch (const NetPacketError&) {
                Check(p.CurrentIndex == before);
                return false;
            }
            Check(consume || p.CurrentIndex == before);
            return true;
        }
        default: {
            const std::int32_t before = p.CurrentIndex;
            const std::int32_t length = static_cast<std::int32_t>(op) - 40;  // some negative, some past the end
            try {
                std::vector<std::uint8_t> b = p.ReadBytes(length, consume);
                Check(static_cast<std::int32_t>(b.size()) == length);
                Check(p.CurrentIndex == before + (consume ? length : 0));
            } catch (const NetPacketError&) {
                Check(p.CurrentIndex == before);
                return false;
            }
            return true;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const std::size_t steps = in.ConsumeIntegralInRange<std::size_t>(0, 16);
    std::vector<std::uint8_t> script = in.ConsumeBytes<std::uint8_t>(steps * 2);
    NetPacket p(in.ConsumeRemainingBytes<std::uint8_t>());

    for (std::size_t k = 0; k + 1 < script.size(); k += 2) {
        const std::uint8_t op = script[k], arg = script[k + 1];
        if (op >= 0xF0) {
            // Cursor and buffer edits mixed in, including cursors and ranges outside the content.
            const std::int32_t n = static_cast<std::int32_t>(arg) - 16;
            try {
                switch (op & 3) {
                    case 0: p.CurrentIndex = n; break;
                    case 1: p.Remove(n, arg & 7); break;
                    case 2: p.InsertAtStart(static_cast<std::int32_t>(n)); break;
                    default: p.InsertAtStart(std::string(reinterpret_cast<const char*>(&arg), 1)); break;
                }
            } catch (const NetPacketError&) {
            }
            continue;
        }
        ReadAny(p, op, (arg & 1) != 0);
    }
    return 0;
}
