/*
 * Fixes the exact text format of stored preference arrays and how the decoders judge bad text. A
 * text is Base64 over a type byte, 0 for floats, 1 for ints and 2 for bools, followed by the
 * entries; bools have a four-byte count and then bits packed from the lowest up. Base64 is checked
 * first because the rest is built on it. Exact texts hold the encoders to the format, since a
 * round trip alone would miss a change made to both sides. The decoding tables check the status as
 * well as the values, because wrong type and corrupt are separate answers.
 */
#include "game/core/PrefsEncoding.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "game/core/Base64.h"

namespace game {
namespace {

// Lets a case be written as the bytes it stands for, where a ready-made text would hide what is
// wrong with it.
std::string B64(std::initializer_list<std::uint8_t> bytes) {
    return Base64Encode(std::vector<std::uint8_t>(bytes));
}

TEST(Base64, StandardVectorsBothWays) {
    // Lengths 0 to 6 pass through each amount of padding twice. The last case contains a zero
    // byte, so its length of 3 is given explicitly.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\xff\xfe\x00", 3), "//4A"},
    };
    for (const auto& [plain, text] : cases) {
        const std::vector<std::uint8_t> bytes(plain.begin(), plain.end());
        EXPECT_EQ(Base64Encode(bytes), text);
        const auto decoded = Base64Decode(text);
        // Stops the test here on failure, because the next line dereferences the result.
        ASSERT_TRUE(decoded) << text;
        EXPECT_EQ(*decoded, bytes) << text;
    }
}

TEST(Base64, RejectsAnythingButCanonicalText) {
    // Each byte sequence has one accepted text. "Zh==" would yield the same byte as "Zg==" but has
    // a leftover bit set, so it is refused, as are missing padding, white space and the URL-style
    // characters.
    for (const char* text : {"Zg", "Zg=", "Zm9", "Z===", "====", "Zg==Zg==", "Zm=v", "Zh==", "Zm9=", "Zm9v\n",
                             " Zm9v", "Zm9v Zm9v", "Zm-v", "Zm_v", "Zm9v====", "\x80\x80\x80\x80"}) {
        EXPECT_FALSE(Base64Decode(text)) << '"' << text << '"';
    }
}

TEST(PrefsEncoding, StoredTextsAreExact) {
    EXPECT_EQ(EncodeIntArray(std::vector<std::int32_t>{0, 1, 2}), "AQAAAAABAAAAAgAAAA==");
    EXPECT_EQ(EncodeIntArray(std::vector<std::int32_t>{-1}), "Af////8=");
    EXPECT_EQ(EncodeIntArray(std::vector<std::int32_t>{std::numeric_limits<std::int32_t>::min(),
                                                       std::numeric_limits<std::int32_t>::max()}),
              "AQAAAID///9/");
    EXPECT_EQ(EncodeIntArray(std::vector<std::int32_t>{42, -7, 100000}), "ASoAAAD5////oIYBAA==");
    EXPECT_EQ(EncodeFloatArray(std::vector<float>{1.0f, -2.0f, 0.5f}), "AAAAgD8AAADAAAAAPw==");
    EXPECT_EQ(EncodeBoolArray({true, false, true}), "AgMAAAAF");
    EXPECT_EQ(EncodeBoolArray({false}), "AgEAAAAA");
    // Entries 0, 2, 4 and 6 are true, so the packed byte is 1 + 4 + 16 + 64 = 85, or 0x55.
    EXPECT_EQ(EncodeBoolArray({true, false, true, false, true, false, true, false}), "AggAAABV");
    // Nine entries spill into a second byte: 0xFF for the first eight, then 0x01.
    EXPECT_EQ(EncodeBoolArray(std::vector<bool>(9, true)), "AgkAAAD/AQ==");
}

TEST(PrefsEncoding, FloatsComeBackBitForBit) {
    const std::vector<float> values = {0.0f,
                                       -0.0f,
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity(),
                                       std::bit_cast<float>(0x7FC01234u),  // NaN with a payload
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::max(),
                                       -123.456f};
    const auto decoded = DecodeFloatArray(EncodeFloatArray(values));
    ASSERT_EQ(decoded.status, PrefsDecodeStatus::Ok);
    ASSERT_EQ(decoded.values.size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Compares bits and not values, since NaN is unequal to itself and -0.0 equals 0.0; a lost
        // payload or sign would go wrongly judged otherwise.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(decoded.values[i]), std::bit_cast<std::uint32_t>(values[i]))
            << i;
    }
}

TEST(PrefsEncoding, BoolArraysRoundTripAtByteEdges) {
    // Sizes on either side of a byte edge: 8 entries fit one byte and 9 need two.
    for (std::size_t n : {1u, 7u, 8u, 9u, 16u, 17u, 100u}) {
        std::vector<bool> values(n);
        // True at each third entry, with the start shifted by `n`: 2 and 5 for n = 7, but 0, 3 and
        // 6 for n = 9. A period of 3 does not line up with bytes of 8, so swapped bytes or bits
        // show up.
        for (std::size_t i = 0; i < n; ++i) values[i] = (i * 7 + n) % 3 == 0;
        const auto decoded = DecodeBoolArray(EncodeBoolArray(values));
        EXPECT_EQ(decoded.status, PrefsDecodeStatus::Ok) << n;
        EXPECT_EQ(decoded.values, values) << n;
    }
}

struct WordCase {
    const char* name;
    std::string stored;
    PrefsDecodeStatus status;
    std::vector<std::int32_t> values;
};

TEST(PrefsEncoding, DecodeIntArrayCases) {
    using S = PrefsDecodeStatus;
    // Length is judged before type. The bool array has 5 bytes after its type byte, not a multiple
    // of 4, so it is corrupt rather than of the wrong type; a lone type byte of 0 has a valid
    // length and is the wrong type.
    const WordCase cases[] = {
        {"golden", "AQAAAAABAAAAAgAAAA==", S::Ok, {0, 1, 2}},
        {"type byte only is an empty array", "AQ==", S::Ok, {}},
        {"float array", "AAAAgD8AAADAAAAAPw==", S::WrongType, {}},
        {"type 0 alone", "AA==", S::WrongType, {}},
        {"bool array, wrong length first", "AgMAAAAF", S::Corrupt, {}},
        {"empty text", "", S::Corrupt, {}},
        {"partial entry", B64({1, 0, 0, 0}), S::Corrupt, {}},
        {"one byte too many", B64({1, 5, 0, 0, 0, 9}), S::Corrupt, {}},
        {"not Base64", "not base64!", S::Corrupt, {}},
        {"unpadded", "AQAAAAA", S::Corrupt, {}},
        {"trailing line feed", "AQ==\n", S::Corrupt, {}},
        {"non-canonical bits", "AR==", S::Corrupt, {}},
    };
    for (const auto& c : cases) {
        const auto decoded = DecodeIntArray(c.stored);
        EXPECT_EQ(decoded.status, c.status) << c.name;
        EXPECT_EQ(decoded.values, c.values) << c.name;
    }
    // The same two texts with the roles swapped: the int array is now the wrong type, and type 0
    // alone is an empty float array.
    EXPECT_EQ(DecodeFloatArray("AQAAAAABAAAAAgAAAA==").status, PrefsDecodeStatus::WrongType);
    EXPECT_EQ(DecodeFloatArray("AA==").status, PrefsDecodeStatus::Ok);
}

struct BoolCase {
    const char* name;
    std::string stored;
    PrefsDecodeStatus status;
    std::vector<bool> values;
};

TEST(PrefsEncoding, DecodeBoolArrayCases) {
    using S = PrefsDecodeStatus;
    // The single stored byte sets entry 0 only; the other 65535 are filled in as false.
    std::vector<bool> atTheBound(kMaxBoolArrayEntries, false);
    atTheBound[0] = true;
    // The four bytes after the type are the count, lowest byte first, so 0, 0, 1, 0 is 65536, the
    // largest allowed. A text with no byte after the count is corrupt, although one byte is enough
    // for a count of 10.
    const BoolCase cases[] = {
        {"golden", "AgMAAAAF", S::Ok, {true, false, true}},
        {"count zero", B64({2, 0, 0, 0, 0, 0xFF}), S::Ok, {}},
        {"bytes beyond the count are ignored", B64({2, 1, 0, 0, 0, 1, 0xFF}), S::Ok, {true}},
        // The count says 10 but only one byte of entries is stored: ten, the missing two false.
        {"count beyond the stored bits",
         B64({2, 10, 0, 0, 0, 0xFF}),
         S::Ok,
         {true, true, true, true, true, true, true, true, false, false}},
        {"count at the bound", B64({2, 0x00, 0x00, 0x01, 0x00, 1}), S::Ok, atTheBound},
        {"count above the bound", B64({2, 0x01, 0x00, 0x01, 0x00, 1}), S::Corrupt, {}},
        {"huge count", B64({2, 0xFF, 0xFF, 0xFF, 0x7F, 1}), S::Corrupt, {}},
        {"negative count", B64({2, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), S::Corrupt, {}},
        {"int array", "AQAAAAABAAAAAgAAAA==", S::WrongType, {}},
        {"header only", B64({2, 3, 0, 0, 0}), S::Corrupt, {}},
        {"empty text", "", S::Corrupt, {}},
        {"not Base64", "AgMAAAAF=", S::Corrupt, {}},
    };
    for (const auto& c : cases) {
        const auto decoded = DecodeBoolArray(c.stored);
        EXPECT_EQ(decoded.status, c.status) << c.name;
        // Also checked on failure, where the values must come back empty and not half filled.
        EXPECT_EQ(decoded.values, c.values) << c.name;
    }
}

}  // namespace
}  // namespace game
