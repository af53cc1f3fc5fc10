#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Thrown by every NetPacket operation that cannot be done within the bytes held: a read past the end, a negative or
// oversized count, a cursor outside the content, a removal outside the content. The packet is left as it was.
class NetPacketError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// A growable byte buffer with a read cursor, in the one byte form every stored blob uses: fixed-width numbers most
// significant byte first, strings as an int32 count of the UTF-8 bytes that follow, arrays as an int32 element count
// followed by the elements. Writers append (or insert at the start) and never move the cursor; readers read at the
// cursor and move it only when asked to.
//
// Its bytes come from outside (saved runs), so every read is checked against what is held before it touches memory
// or allocates: a count claims no more elements than the bytes left could hold.
class NetPacket {
public:
    NetPacket() = default;
    explicit NetPacket(const std::vector<std::uint8_t>& data);

    // Offset of the next byte to read; anyone may move it. Reads from a cursor outside 0..Length fail.
    std::int32_t CurrentIndex = 0;

    std::int32_t Length() const { return static_cast<std::int32_t>(byteList.size()); }
    std::int32_t UnreadLength() const { return Length() - CurrentIndex; }
    std::vector<std::uint8_t> ByteArray() const { return byteList; }
    std::vector<std::uint8_t> UnreadByteArray() const;

    void Clear();
    // A cursor after the range moves back by count; one inside it lands on offset, the first byte after the removal.
    void Remove(std::int32_t offset, std::int32_t count);

    // Reverses the bytes in place and returns the same array. The writers and readers do not rely on it: they
    // shift explicitly, so the stored form is big-endian whatever the host's byte order.
    static std::vector<std::uint8_t>& ToProperEndian(std::vector<std::uint8_t>& value);

    // Exact types only: a literal of another width or a pointer must not slip into a neighbouring overload.
    template <class T>
    void Write(T) = delete;
    void Write(std::uint8_t value);
    void Write(bool value);
    void Write(char16_t value);
    void Write(std::int16_t value);
    void Write(std::uint16_t value);
    void Write(std::int32_t value);
    void Write(std::uint32_t value);
    void Write(std::int64_t value);
    void Write(std::uint64_t value);
    void Write(float value);
    void Write(double value);
    void Write(std::string_view value);
    void Write(const std::string& value) { Write(std::string_view(value)); }
    void Write(const char* value) { Write(std::string_view(value)); }

    void Write(const std::vector<bool>& values);
    void Write(const std::vector<char16_t>& values);
    void Write(const std::vector<std::int16_t>& values);
    void Write(const std::vector<std::uint16_t>& values);
    void Write(const std::vector<std::int32_t>& values);
    void Write(const std::vector<std::uint32_t>& values);
    void Write(const std::vector<std::int64_t>& values);
    void Write(const std::vector<std::uint64_t>& values);
    void Write(const std::vector<float>& values);
    void Write(const std::vector<double>& values);
    void Write(const std::vector<std::string>& values);

    // Raw bytes, no count.
    void Write(const std::vector<std::uint8_t>& bytes) { WriteInternal(bytes); }
    void WriteInternal(const std::vector<std::uint8_t>& bytes);

    // Puts the value's form in front of the content. The cursor keeps its number, so it now points into earlier
    // content.
    template <class T>
    void InsertAtStart(T) = delete;
    void InsertAtStart(std::uint8_t value);
    void InsertAtStart(bool value);
    void InsertAtStart(char16_t value);
    void InsertAtStart(std::int16_t value);
    void InsertAtStart(std::uint16_t value);
    void InsertAtStart(std::int32_t value);
    void InsertAtStart(std::uint32_t value);
    void InsertAtStart(std::int64_t value);
    void InsertAtStart(std::uint64_t value);
    void InsertAtStart(float value);
    void InsertAtStart(double value);
    void InsertAtStart(std::string_view value);
    void InsertAtStart(const std::string& value) { InsertAtStart(std::string_view(value)); }
    void InsertAtStart(const char* value) { InsertAtStart(std::string_view(value)); }

    // Each reader consumes (moveIndexPosition true: the cursor moves past what was read) or peeks (the cursor stays).
    // A failing read throws NetPacketError and leaves the cursor where it was, arrays included.
    std::uint8_t ReadByte(bool moveIndexPosition = true);
    bool ReadBool(bool moveIndexPosition = true);
    char16_t ReadChar(bool moveIndexPosition = true);
    std::int16_t ReadShort(bool moveIndexPosition = true);
    std::uint16_t ReadUShort(bool moveIndexPosition = true);
    std::int32_t ReadInt(bool moveIndexPosition = true);
    std::uint32_t ReadUInt(bool moveIndexPosition = true);
    std::int64_t ReadLong(bool moveIndexPosition = true);
    std::uint64_t ReadULong(bool moveIndexPosition = true);
    float ReadFloat(bool moveIndexPosition = true);
    double ReadDouble(bool moveIndexPosition = true);
    // Malformed UTF-8 comes back with each bad sequence replaced by U+FFFD.
    std::string ReadString(bool moveIndexPosition = true);
    std::vector<std::uint8_t> ReadBytes(std::int32_t length, bool moveIndexPosition = true);

    std::vector<bool> ReadBools(bool moveIndexPosition = true);
    std::vector<char16_t> ReadChars(bool moveIndexPosition = true);
    std::vector<std::int16_t> ReadShorts(bool moveIndexPosition = true);
    std::vector<std::uint16_t> ReadUShorts(bool moveIndexPosition = true);
    std::vector<std::int32_t> ReadInts(bool moveIndexPosition = true);
    std::vector<std::uint32_t> ReadUInts(bool moveIndexPosition = true);
    std::vector<std::int64_t> ReadLongs(bool moveIndexPosition = true);
    std::vector<std::uint64_t> ReadULongs(bool moveIndexPosition = true);
    std::vector<float> ReadFloats(bool moveIndexPosition = true);
    std::vector<double> ReadDoubles(bool moveIndexPosition = true);
    std::vector<std::string> ReadStrings(bool moveIndexPosition = true);

private:
    std::vector<std::uint8_t> byteList;

    void Append(const std::uint8_t* bytes, std::size_t count);
    void Prepend(const std::uint8_t* bytes, std::size_t count);
    template <class U>
    void AppendBig(U bits);
    template <class U>
    void PrependBig(U bits);
    template <class U>
    U ReadBig(bool moveIndexPosition);
    // Where the next read may start and how many bytes follow it; throws for a cursor outside the content.
    std::size_t CheckedCursor() const;
    void Require(std::size_t at, std::size_t count, const char* what) const;
    std::string ReadStringAt(std::size_t& at) const;
    template <class T, class Reader>
    std::vector<T> ReadArray(bool moveIndexPosition, std::size_t minElementSize, Reader readOne);
};
