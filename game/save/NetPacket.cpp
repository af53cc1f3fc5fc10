/*
 * Encodes typed values into one byte buffer and decodes them again. Numbers pass through PutBig on
 * the way in and GetBig on the way out, and text passes through SanitizeUtf8 in both directions.
 * Additions end in Append or Prepend, which hold the buffer to a size an int32 can express.
 * Readers take their start from CheckedCursor, prove the bytes are there with Require, decode from
 * a local offset and store the new cursor last, so a throw leaves it unmoved. GetBig does no
 * checking itself, so the bounds check has to come first.
 */
#include "game/save/NetPacket.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <type_traits>

namespace {

// 2,147,483,647 bytes. Length() and the cursor are int32, so a larger buffer could not be measured
// or addressed by them.
constexpr std::size_t MaxLength = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());

// Builds the text of a failed bounds check, for example "NetPacket: a read needs 4 bytes at offset
// 6 but the packet holds 8".
std::string Describe(const char* what, std::size_t at, std::size_t count, std::size_t length) {
    return std::string("NetPacket: ") + what + " needs " + std::to_string(count) + " bytes at offset " +
           std::to_string(at) + " but the packet holds " + std::to_string(length);
}

// Well-formed UTF-8 after the Unicode table of byte sequences: no overlongs, no surrogates, nothing past U+10FFFF.
// Each maximal ill-formed subpart becomes one U+FFFD, the usual decoder practice.
std::string SanitizeUtf8(const std::uint8_t* p, std::size_t n) {
    static constexpr char Replacement[] = "\xEF\xBF\xBD";
    std::string out;
    // Only a first guess: one bad byte becomes three, so the result can be up to three times as
    // long as the input. Callers must count the returned string, not what they passed in.
    out.reserve(n);
    std::size_t i = 0;
    while (i < n) {
        std::uint8_t b = p[i];
        if (b < 0x80) {
            out.push_back(static_cast<char>(b));
            ++i;
            continue;
        }
        std::size_t need = 0;
        std::uint8_t lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
        // C0 and C1 are left out because they could only begin overlong forms. They reach the last
        // branch together with stray continuation bytes 80..BF and F5..FF, each replaced on its
        // own.
        if (b >= 0xC2 && b <= 0xDF) {
            need = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            need = 2;
            // E0 9F BF would spell U+07FF, which fits in two bytes; on the next line, ED A0 80
            // would spell the surrogate U+D800.
            if (b == 0xE0) lo = 0xA0;
            if (b == 0xED) hi = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            need = 3;
            // F0 8F BF BF would spell U+FFFF, which fits in three bytes; on the next line, F4 90
            // 80 80 would spell U+110000, past the last code point.
            if (b == 0xF0) lo = 0x90;
            if (b == 0xF4) hi = 0x8F;
        } else {
            out += Replacement;
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        std::size_t got = 0;
        while (got < need && j < n) {
            std::uint8_t c = p[j];
            // The narrowed range applies to the second byte alone; later bytes may be any
            // continuation byte.
            bool ok = got == 0 ? (c >= lo && c <= hi) : (c >= 0x80 && c <= 0xBF);
            if (!ok) break;
            ++got;
            ++j;
        }
        if (got == need) {
            out.append(reinterpret_cast<const char*>(p + i), need + 1);
        } else {
            out += Replacement;
        }
        // Resumes at the byte that broke the sequence, not after it, so that byte is judged
        // afresh: E2 82 41 gives one U+FFFD and then "A". Since j is at least i + 1, the loop
        // still advances on each pass.
        i = j;
    }
    return out;
}

// Reads sizeof(U) bytes from at without a bounds check, so the caller must have called Require for
// them. The bytes 01 02 read as a uint16 give 1, then 1 * 256 + 2 = 258.
template <class U>
U GetBig(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    U bits = 0;
    for (std::size_t k = 0; k < sizeof(U); ++k) bits = static_cast<U>((bits << 8) | bytes[at + k]);
    return bits;
}

// The inverse of GetBig; out must have room for sizeof(U) bytes. For the uint16 258 the shifts are
// 8 and then 0, which stores 01 02.
template <class U>
void PutBig(std::uint8_t* out, U bits) {
    for (std::size_t k = 0; k < sizeof(U); ++k)
        out[k] = static_cast<std::uint8_t>(bits >> (8 * (sizeof(U) - 1 - k)));
}

}  // namespace

NetPacket::NetPacket(const std::vector<std::uint8_t>& data) {
    // Tested before the copy, so an oversized input costs no allocation.
    if (data.size() > MaxLength) throw NetPacketError("NetPacket: more bytes than an int32 length can count");
    byteList = data;
}

// A cursor at the very end gives an empty vector; one outside the content throws. The cursor
// itself does not move.
std::vector<std::uint8_t> NetPacket::UnreadByteArray() const {
    std::size_t at = CheckedCursor();
    return std::vector<std::uint8_t>(byteList.begin() + static_cast<std::ptrdiff_t>(at), byteList.end());
}

void NetPacket::Clear() {
    byteList.clear();
    // A cursor left at its old place would lie beyond the now empty content and make the next read
    // throw.
    CurrentIndex = 0;
}

void NetPacket::Remove(std::int32_t offset, std::int32_t count) {
    // The sum is taken in 64 bits because two large int32 values could overflow and slip under
    // Length().
    if (offset < 0 || count < 0 || static_cast<std::int64_t>(offset) + count > Length())
        throw NetPacketError("NetPacket: cannot remove " + std::to_string(count) + " bytes at offset " +
                             std::to_string(offset) + " from " + std::to_string(Length()));
    byteList.erase(byteList.begin() + offset, byteList.begin() + offset + count);
    // With Remove(4, 3), a cursor at 10 moves to 7, while one at 5 would come out at 2 and is held
    // at 4. A cursor at or before offset stays, as the bytes ahead of it did not shift.
    if (offset < CurrentIndex) CurrentIndex = std::max(offset, CurrentIndex - count);
}

std::vector<std::uint8_t>& NetPacket::ToProperEndian(std::vector<std::uint8_t>& value) {
    std::reverse(value.begin(), value.end());
    return value;
}

void NetPacket::Append(const std::uint8_t* bytes, std::size_t count) {
    // Compares with the room left instead of adding, so a huge count cannot wrap around. The
    // subtraction holds because the buffer never exceeds MaxLength. The bytes must not lie inside
    // byteList itself, since a vector cannot insert a range of its own elements.
    if (count > MaxLength - byteList.size())
        throw NetPacketError("NetPacket: more bytes than an int32 length can count");
    byteList.insert(byteList.end(), bytes, bytes + count);
}

// Shifts the whole content up by count. Successive inserts end up in reverse order: inserting A
// and then B leaves B in front of A.
void NetPacket::Prepend(const std::uint8_t* bytes, std::size_t count) {
    if (count > MaxLength - byteList.size())
        throw NetPacketError("NetPacket: more bytes than an int32 length can count");
    byteList.insert(byteList.begin(), bytes, bytes + count);
}

// U alone decides how many bytes are stored, which is why the signed and floating-point writers
// first convert to the unsigned type of the same width.
template <class U>
void NetPacket::AppendBig(U bits) {
    std::uint8_t out[sizeof(U)];
    PutBig(out, bits);
    Append(out, sizeof(U));
}

// The bytes are laid out first and inserted as one block; putting them in front one at a time
// would reverse them.
template <class U>
void NetPacket::PrependBig(U bits) {
    std::uint8_t out[sizeof(U)];
    PutBig(out, bits);
    Prepend(out, sizeof(U));
}

std::size_t NetPacket::CheckedCursor() const {
    // CurrentIndex is public, so it is checked anew for each read. Equal to Length() is allowed:
    // it is the end of the content, where a read of zero bytes still succeeds.
    if (CurrentIndex < 0 || CurrentIndex > Length())
        throw NetPacketError("NetPacket: cursor " + std::to_string(CurrentIndex) + " is outside the " +
                             std::to_string(Length()) + " bytes held");
    return static_cast<std::size_t>(CurrentIndex);
}

void NetPacket::Require(std::size_t at, std::size_t count, const char* what) const {
    // at must already be no greater than the size, or the subtraction would wrap and let the read
    // through. With 10 bytes held and at 8, a count of 4 exceeds the 2 left and throws.
    if (count > byteList.size() - at) throw NetPacketError(Describe(what, at, count, byteList.size()));
}

template <class U>
U NetPacket::ReadBig(bool moveIndexPosition) {
    std::size_t at = CheckedCursor();
    Require(at, sizeof(U), "a read");
    U bits = GetBig<U>(byteList, at);
    // The cast cannot overflow, because Require has shown that the end of the value lies within
    // the buffer.
    if (moveIndexPosition) CurrentIndex = static_cast<std::int32_t>(at + sizeof(U));
    return bits;
}

// ---- writers

void NetPacket::Write(std::uint8_t value) { Append(&value, 1); }
void NetPacket::Write(bool value) { Write(static_cast<std::uint8_t>(value ? 1 : 0)); }
void NetPacket::Write(char16_t value) { AppendBig(static_cast<std::uint16_t>(value)); }
// Conversion to unsigned keeps the two's complement bits, so -2 is stored as FF FE and ReadShort
// gets -2 back.
void NetPacket::Write(std::int16_t value) { AppendBig(static_cast<std::uint16_t>(value)); }
void NetPacket::Write(std::uint16_t value) { AppendBig(value); }
void NetPacket::Write(std::int32_t value) { AppendBig(static_cast<std::uint32_t>(value)); }
void NetPacket::Write(std::uint32_t value) { AppendBig(value); }
void NetPacket::Write(std::int64_t value) { AppendBig(static_cast<std::uint64_t>(value)); }
void NetPacket::Write(std::uint64_t value) { AppendBig(value); }
// Stores the bit pattern, not a rounded number: 1.0f becomes 3F 80 00 00, and negative zero and
// infinities survive the round trip.
void NetPacket::Write(float value) { AppendBig(std::bit_cast<std::uint32_t>(value)); }
void NetPacket::Write(double value) { AppendBig(std::bit_cast<std::uint64_t>(value)); }

void NetPacket::Write(std::string_view value) {
    // Encoding a text never yields malformed UTF-8, so neither may writing one; the count is of the bytes written.
    std::string utf8 = SanitizeUtf8(reinterpret_cast<const std::uint8_t*>(value.data()), value.size());
    // Count and text are checked together before either is appended, so a text that does not fit
    // leaves no orphaned count behind. The first test also keeps the + 4 in the second from
    // wrapping.
    if (utf8.size() > MaxLength - 4 || utf8.size() + 4 > MaxLength - byteList.size())
        throw NetPacketError("NetPacket: more bytes than an int32 length can count");
    Write(static_cast<std::int32_t>(utf8.size()));
    Append(reinterpret_cast<const std::uint8_t*>(utf8.data()), utf8.size());
}

namespace {
// Elements go through the public Write overloads and so take the same form as single values;
// strings each carry their own count. The int16 values 1 and 2 give 00 00 00 02 00 01 00 02, and
// an empty vector gives just four zero bytes.
template <class T>
void WriteAll(NetPacket& packet, const std::vector<T>& values) {
    if (values.size() > MaxLength) throw NetPacketError("NetPacket: more elements than an int32 count can count");
    packet.Write(static_cast<std::int32_t>(values.size()));
    // Naming T instead of auto turns a vector<bool> element into a real bool, which selects
    // Write(bool) and not the deleted template.
    for (const T& v : values) packet.Write(v);
}
}  // namespace

void NetPacket::Write(const std::vector<bool>& values) { WriteAll(*this, values); }
void NetPacket::Write(const std::vector<char16_t>& values) { WriteAll(*this, values); }
void NetPacket::Write(const std::vector<std::int16_t>& values) { WriteAll(*this, values); }
void NetPacket::Write(const std::vector<std::uint16_t>& values) { WriteAll(*this, values); }
void NetPacket::Write(const std::vector<std::int32_t>& values) { WriteAll(*this, values); }
void NetPacket::Write(const std::vector<std::uint32_t>& values) { WriteAll(*this, values); }
void NetPacket::Write(const std::vector<std::int64_t>& values) { WriteAll(*this, values); }
void NetPacket::Write(const std::vector<std::uint64_t>& values) { WriteAll(*this, values); }
void NetPacket::Write(const std::vector<float>& values) { WriteAll(*this, values); }
void NetPacket::Write(const std::vector<double>& values) { WriteAll(*this, values); }
void NetPacket::Write(const std::vector<std::string>& values) { WriteAll(*this, values); }

// A reader has to know the length from elsewhere to pass it to ReadBytes.
void NetPacket::WriteInternal(const std::vector<std::uint8_t>& bytes) { Append(bytes.data(), bytes.size()); }

// ---- inserting at the start

void NetPacket::InsertAtStart(std::uint8_t value) { Prepend(&value, 1); }
void NetPacket::InsertAtStart(bool value) { InsertAtStart(static_cast<std::uint8_t>(value ? 1 : 0)); }
void NetPacket::InsertAtStart(char16_t value) { PrependBig(static_cast<std::uint16_t>(value)); }
void NetPacket::InsertAtStart(std::int16_t value) { PrependBig(static_cast<std::uint16_t>(value)); }
void NetPacket::InsertAtStart(std::uint16_t value) { PrependBig(value); }
void NetPacket::InsertAtStart(std::int32_t value) { PrependBig(static_cast<std::uint32_t>(value)); }
void NetPacket::InsertAtStart(std::uint32_t value) { PrependBig(value); }
void NetPacket::InsertAtStart(std::int64_t value) { PrependBig(static_cast<std::uint64_t>(value)); }
void NetPacket::InsertAtStart(std::uint64_t value) { PrependBig(value); }
void NetPacket::InsertAtStart(float value) { PrependBig(std::bit_cast<std::uint32_t>(value)); }
void NetPacket::InsertAtStart(double value) { PrependBig(std::bit_cast<std::uint64_t>(value)); }

void NetPacket::InsertAtStart(std::string_view value) {
    std::string utf8 = SanitizeUtf8(reinterpret_cast<const std::uint8_t*>(value.data()), value.size());
    if (utf8.size() > MaxLength - 4 || utf8.size() + 4 > MaxLength - byteList.size())
        throw NetPacketError("NetPacket: more bytes than an int32 length can count");
    // Count and text are joined in one block so that a single Prepend keeps the count in front of
    // the text.
    std::vector<std::uint8_t> form(4 + utf8.size());
    PutBig(form.data(), static_cast<std::uint32_t>(utf8.size()));
    std::copy(utf8.begin(), utf8.end(), form.begin() + 4);
    Prepend(form.data(), form.size());
}

// ---- readers

std::uint8_t NetPacket::ReadByte(bool moveIndexPosition) { return ReadBig<std::uint8_t>(moveIndexPosition); }
// Accepts any nonzero byte as true, though the writer stores just 0 or 1.
bool NetPacket::ReadBool(bool moveIndexPosition) { return ReadBig<std::uint8_t>(moveIndexPosition) != 0; }
char16_t NetPacket::ReadChar(bool moveIndexPosition) {
    return static_cast<char16_t>(ReadBig<std::uint16_t>(moveIndexPosition));
}
std::int16_t NetPacket::ReadShort(bool moveIndexPosition) {
    return static_cast<std::int16_t>(ReadBig<std::uint16_t>(moveIndexPosition));
}
std::uint16_t NetPacket::ReadUShort(bool moveIndexPosition) { return ReadBig<std::uint16_t>(moveIndexPosition); }
std::int32_t NetPacket::ReadInt(bool moveIndexPosition) {
    return static_cast<std::int32_t>(ReadBig<std::uint32_t>(moveIndexPosition));
}
std::uint32_t NetPacket::ReadUInt(bool moveIndexPosition) { return ReadBig<std::uint32_t>(moveIndexPosition); }
std::int64_t NetPacket::ReadLong(bool moveIndexPosition) {
    return static_cast<std::int64_t>(ReadBig<std::uint64_t>(moveIndexPosition));
}
std::uint64_t NetPacket::ReadULong(bool moveIndexPosition) { return ReadBig<std::uint64_t>(moveIndexPosition); }
float NetPacket::ReadFloat(bool moveIndexPosition) {
    return std::bit_cast<float>(ReadBig<std::uint32_t>(moveIndexPosition));
}
double NetPacket::ReadDouble(bool moveIndexPosition) {
    return std::bit_cast<double>(ReadBig<std::uint64_t>(moveIndexPosition));
}

// Works on the caller's offset rather than the cursor, so ReadString and ReadStrings can share it.
// The offset advances only once the string has been read in full.
std::string NetPacket::ReadStringAt(std::size_t& at) const {
    Require(at, 4, "a string's count");
    std::int32_t n = static_cast<std::int32_t>(GetBig<std::uint32_t>(byteList, at));
    // Must come before the conversion to size_t, where -1 would become an enormous count.
    if (n < 0) throw NetPacketError("NetPacket: negative string length " + std::to_string(n));
    Require(at + 4, static_cast<std::size_t>(n), "a string");
    std::string text = SanitizeUtf8(byteList.data() + at + 4, static_cast<std::size_t>(n));
    // Advances by the stored count, not by text.size(): replacing malformed bytes can make the
    // text longer than what was stored.
    at += 4 + static_cast<std::size_t>(n);
    return text;
}

std::string NetPacket::ReadString(bool moveIndexPosition) {
    std::size_t at = CheckedCursor();
    std::string text = ReadStringAt(at);
    if (moveIndexPosition) CurrentIndex = static_cast<std::int32_t>(at);
    return text;
}

std::vector<std::uint8_t> NetPacket::ReadBytes(std::int32_t length, bool moveIndexPosition) {
    std::size_t at = CheckedCursor();
    // Zero is valid and gives an empty vector. Ruling out negatives here also makes the later at +
    // length sums sound, as they mix signed and unsigned.
    if (length < 0) throw NetPacketError("NetPacket: negative byte count " + std::to_string(length));
    Require(at, static_cast<std::size_t>(length), "a byte read");
    std::vector<std::uint8_t> bytes(byteList.begin() + static_cast<std::ptrdiff_t>(at),
                                    byteList.begin() + static_cast<std::ptrdiff_t>(at + length));
    if (moveIndexPosition) CurrentIndex = static_cast<std::int32_t>(at + length);
    return bytes;
}

// All or nothing: a failure part-way leaves the cursor where the count began, so a caller can report the blob
// as bad and go on without the packet being half consumed.
template <class T, class Reader>
std::vector<T> NetPacket::ReadArray(bool moveIndexPosition, std::size_t minElementSize, Reader readOne) {
    std::size_t at = CheckedCursor();
    Require(at, 4, "an array's count");
    std::int32_t count = static_cast<std::int32_t>(GetBig<std::uint32_t>(byteList, at));
    // A negative count would turn into a huge one in the multiplication below.
    if (count < 0) throw NetPacketError("NetPacket: negative array count " + std::to_string(count));
    at += 4;
    // Checked before allocating: a forged count cannot claim more elements than the remaining bytes could hold.
    Require(at, static_cast<std::size_t>(count) * minElementSize, "an array");
    std::vector<T> values;
    values.reserve(static_cast<std::size_t>(count));
    // readOne must move at past the element it returned, since nothing else here advances it.
    for (std::int32_t k = 0; k < count; ++k) values.push_back(readOne(at));
    if (moveIndexPosition) CurrentIndex = static_cast<std::int32_t>(at);
    return values;
}

namespace {
// U is the stored width and T the type handed back. The lambda keeps a reference to the bytes, so
// it must not outlive them; ReadArray uses it up within the call that creates it.
template <class U, class T = U>
auto FixedReader(const std::vector<std::uint8_t>& bytes) {
    return [&bytes](std::size_t& at) {
        U bits = GetBig<U>(bytes, at);
        at += sizeof(U);
        // Floating-point types need their bits reinterpreted: 3F 80 00 00 must give 1.0, where a
        // plain cast would give 1065353216.
        if constexpr (std::is_same_v<T, bool>)
            return bits != 0;
        else if constexpr (std::is_floating_point_v<T>)
            return std::bit_cast<T>(bits);
        else
            return static_cast<T>(bits);
    };
}
}  // namespace

// The fixed-size readers need no bounds check per element: the count check above covered them all.
std::vector<bool> NetPacket::ReadBools(bool m) {
    // The size passed must equal the width FixedReader consumes, here and in the readers below,
    // because the count check is their sole protection. Passing 1 for four-byte elements would let
    // a count of 4 through with just 4 bytes left.
    return ReadArray<bool>(m, 1, FixedReader<std::uint8_t, bool>(byteList));
}
std::vector<char16_t> NetPacket::ReadChars(bool m) {
    return ReadArray<char16_t>(m, 2, FixedReader<std::uint16_t, char16_t>(byteList));
}
std::vector<std::int16_t> NetPacket::ReadShorts(bool m) {
    return ReadArray<std::int16_t>(m, 2, FixedReader<std::uint16_t, std::int16_t>(byteList));
}
std::vector<std::uint16_t> NetPacket::ReadUShorts(bool m) {
    return ReadArray<std::uint16_t>(m, 2, FixedReader<std::uint16_t>(byteList));
}
std::vector<std::int32_t> NetPacket::ReadInts(bool m) {
    return ReadArray<std::int32_t>(m, 4, FixedReader<std::uint32_t, std::int32_t>(byteList));
}
std::vector<std::uint32_t> NetPacket::ReadUInts(bool m) {
    return ReadArray<std::uint32_t>(m, 4, FixedReader<std::uint32_t>(byteList));
}
std::vector<std::int64_t> NetPacket::ReadLongs(bool m) {
    return ReadArray<std::int64_t>(m, 8, FixedReader<std::uint64_t, std::int64_t>(byteList));
}
std::vector<std::uint64_t> NetPacket::ReadULongs(bool m) {
    return ReadArray<std::uint64_t>(m, 8, FixedReader<std::uint64_t>(byteList));
}
std::vector<float> NetPacket::ReadFloats(bool m) {
    return ReadArray<float>(m, 4, FixedReader<std::uint32_t, float>(byteList));
}
std::vector<double> NetPacket::ReadDoubles(bool m) {
    return ReadArray<double>(m, 8, FixedReader<std::uint64_t, double>(byteList));
}
// The count check is a first filter here, as strings vary in length. A count of 2 with 8 bytes
// after it passes, but if the first string then claims 5 bytes with 4 left, ReadStringAt throws
// and the cursor stays at the array's count.
std::vector<std::string> NetPacket::ReadStrings(bool m) {
    // Every string takes at least its four count bytes; each one's own length is checked as it is read.
    return ReadArray<std::string>(m, 4, [this](std::size_t& at) { return ReadStringAt(at); });
}
