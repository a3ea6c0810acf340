#include "game/services/RelayText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <string>

namespace game {
namespace {

TEST(RelayText, ScoreTextIsShortAndPlainBelowTenMillion) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {83470.0f, "83470"},
        {83.47f * 1000.0f, "83470"},  // the float product lands on the whole number
        {130.75f * 1000.0f, "130750"},
        {1234.5f, "1234.5"},
        {12.3456f * 1000.0f, "12345.6"},
        {1234.5679f * 1000.0f, "1234568"},  // seven significant digits, rounded
        {12345.679f, "12345.68"},
        {0.0001f, "0.0001"},
        {0.0f, "0"},
        {-5.0f, "-5"},
        {9000000.0f, "9000000"},  // a total of hours still reads as milliseconds, not "9e+06"
        {1e7f, "1e+07"},
        {123456789.0f, "1.234568e+08"},
    };
    for (const Case& c : cases) EXPECT_EQ(ScoreText(c.value), c.text) << c.value;
}

TEST(RelayText, ScoreTextReadsBackWithinItsSevenDigits) {
    const float values[] = {83470.0f,
                            0.1f,
                            1.0f / 3.0f,
                            299999.97f,
                            8388607.5f,
                            16777217.0f,
                            3e-6f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min(),
                            -123.456f};
    for (float value : values) {
        const std::string text = ScoreText(value);
        float back = 0.0f;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), back);
        ASSERT_EQ(result.ec, std::errc()) << text;
        EXPECT_EQ(result.ptr, text.data() + text.size()) << text;
        // Half a unit of the seventh digit, plus the float's own rounding.
        EXPECT_LE(std::fabs(double(back) - double(value)), 5.1e-7 * std::fabs(double(value))) << text;
    }
}

// Decimal comma, as a German or French phone formats numbers.
class CommaPunct : public std::numpunct<char> {
  protected:
    char do_decimal_point() const override { return ','; }
};

TEST(RelayText, ScoreTextIgnoresTheLocale) {
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    // A comma locale for C formatting too, where the machine has one.
    const char* cLocale = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    const std::string text = ScoreText(1234.5f);
    std::setlocale(LC_NUMERIC, "C");
    std::locale::global(previous);
    (void)cLocale;
    EXPECT_EQ(text, "1234.5");
}

}  // namespace
}  // namespace game
