#pragma once
#include <cstdint>
#include <string>

// The number text every counter of the interface shows: whole numbers below a thousand, then one decimal and a
// suffix of thousands ("k"), millions ("M"), billions ("B") and trillions ("T").
class PointText {
public:
    static std::string AbbreviateInt(float v);
    static std::string AbbreviateInt(std::int64_t v);
    // As AbbreviateInt, but below a thousand the float's own text, fractions included.
    static std::string AbbreviateNumber(float v);
    // The shortest text that reads back as the same float ("2.5", "3", "0.1").
    static std::string PlainFloat(float v);
};
