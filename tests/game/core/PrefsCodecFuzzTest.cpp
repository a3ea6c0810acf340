// The fuzz checks over a fixed corpus: the stored texts the game writes, mutated byte by byte,
// cut short and spliced, plus random texts and random byte blocks. Seeded, so every run is alike.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "game/core/PrefsEncoding.h"
#include "tests/game/core/fuzz/PrefsCodecFuzzTarget.h"

namespace game {
namespace {

std::string Check(const std::string& input) {
    return fuzz::CheckPrefsDecoders(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

TEST(PrefsCodecFuzz, DecodersHoldUpOnMutatedAndRandomInput) {
    std::vector<std::string> seeds = {
        EncodeIntArray(std::vector<std::int32_t>{0, 1, 2}),
        EncodeIntArray(std::vector<std::int32_t>{-1, 2147483647}),
        EncodeFloatArray(std::vector<float>{1.0f, -2.0f, 0.5f}),
        EncodeBoolArray({true, false, true}),
        EncodeBoolArray(std::vector<bool>(17, true)),
        "AQ==",
        "AA==",
        "AgoAAAD/",
        "Av////8B",
        "",
    };
    std::mt19937 rng(20240611);
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";

    int checked = 0;
    for (const std::string& seed : seeds) {
        ASSERT_EQ(Check(seed), "") << seed;
        for (int round = 0; round < 40; ++round) {
            std::string input = seed;
            const int edits = 1 + static_cast<int>(pick(3));
            for (int e = 0; e < edits; ++e) {
                switch (pick(4)) {
                    case 0:  // replace a character, mostly with one of the alphabet
                        if (!input.empty()) {
                            input[pick(input.size())] =
                                pick(8) ? alphabet[pick(alphabet.size())] : static_cast<char>(pick(256));
                        }
                        break;
                    case 1:  // cut short
                        input.resize(pick(input.size() + 1));
                        break;
                    case 2:  // insert
                        input.insert(input.begin() + static_cast<std::ptrdiff_t>(pick(input.size() + 1)),
                                     alphabet[pick(alphabet.size())]);
                        break;
                    case 3:  // splice with another seed
                        input += seeds[pick(seeds.size())];
                        break;
                }
            }
            EXPECT_EQ(Check(input), "") << '"' << input << '"';
            ++checked;
        }
    }
    for (int round = 0; round < 200; ++round) {
        std::string input(pick(40), '\0');
        for (char& c : input) c = round % 2 ? alphabet[pick(alphabet.size())] : static_cast<char>(pick(256));
        EXPECT_EQ(Check(input), "") << round;
        ++checked;
    }
    EXPECT_EQ(checked, 600);
}

}  // namespace
}  // namespace game
