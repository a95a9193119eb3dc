// The trackbar position a typed number gives: whole steps of the decimal value as typed, so the
// learner gets the step that the box showed.

#include "main/DecimalSteps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Most and Least mark the rows that saturate. In those rows the double product lies far past the
// position, so the check further down leaves them out.
constexpr std::int32_t Most = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Least = std::numeric_limits<std::int32_t>::min();

// One row of the table: the text as typed, the steps per unit (Factor), the decimal separator in
// force, and the trackbar position expected.
struct Case {
    const char* Why;
    String Text;
    int Factor;
    char Separator;
    std::int32_t Steps;
};

TEST(DecimalSteps, CountsTheStepsOfTheNumberAsTyped) {
    // With 200000 zeros after the separator, the digit 1 stands at 1e-200001, far below what a
    // double can hold. The exponent 200003 lifts it to 100, and 100 times 100 gives 10000. So the
    // digits must be counted as typed, not taken from a parsed double.
    const String manyZeros(200000, '0');
    // clang-format off
    const Case cases[] = {
        {"a radius whose double lies below 2.3", "2,3", 100, ',', 230},
        {"a period whose double lies below 0.7", "0,7", 100, ',', 70},
        {"the digits beyond the step are cut, not rounded", "6,25", 10, ',', 62},
        {"the digits beyond the step are cut, not rounded", "2,299", 100, ',', 229},
        {"a whole number", "15", 100, ',', 1500},
        {"a trailing separator", "5,", 100, ',', 500},
        {"a leading separator", ",5", 10, ',', 5},
        {"a lone separator reads as 0", ",", 100, ',', 0},
        {"blanks around the number", " \t2,3 \t", 100, ',', 230},
        {"a plus sign", "+2,3", 100, ',', 230},
        {"a minus sign", "-2,3", 100, ',', -230},
        {"less than one step below zero", "-0,001", 100, ',', 0},
        {"leading zeros", "000000000000000000002,3", 100, ',', 230},
        {"an exponent", "2,3e1", 100, ',', 2300},
        {"a negative exponent", "2,3E-1", 100, ',', 23},
        {"an exponent with a sign", "7e+0", 10, ',', 70},
        {"an exponent that leaves less than a step", "1e-400", 100, ',', 0},
        {"an exponent with a great many digits", "1e-99999999999999999999", 100, ',', 0},
        {"small digits lifted by the exponent", "0,0000000000000000000000000001e30", 100, ',', 10000},
        {"the last position that fits", "21474836,47", 100, ',', Most},
        {"one step beyond it saturates", "21474836,48", 100, ',', Most},
        {"the lowest position that fits", "-21474836,48", 100, ',', Least},
        {"a pasted huge value saturates", "99999999999", 100, ',', Most},
        {"a pasted huge negative value saturates", "-99999999999", 10, ',', Least},
        {"a huge exponent saturates", "1e300", 10, ',', Most},
        {"a digit far behind the separator, lifted into range by the exponent",
         "0," + manyZeros + "1e200003", 100, ',', 10000},
        {"the full stop as the regional separator", "2.3", 100, '.', 230},
        {"the full stop and an exponent", "2.5e1", 10, '.', 250},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The trace is cut to 40 characters so that the row with 200000 zeros does not flood the
        // failure output.
        SCOPED_TRACE(c.Text.size() > 40 ? c.Text.substr(0, 40) + "..." : c.Text);
        SCOPED_TRACE(c.Why);
        EXPECT_EQ(DecimalSteps(c.Text, c.Factor, c.Separator), c.Steps)
            << "typing this and Enter would put the trackbar on another step";

        // Where the value fits, it is the double StrToFloat reads, cut to whole steps, up to the one
        // step that the double can lie below the decimal value.
        SetDecimalSeparator(c.Separator);
        // StrToFloat reads with the current separator, so the row's separator is set first. The
        // comma is restored right after, so each row starts from it.
        const double steps = StrToFloat(c.Text) * c.Factor;
        SetDecimalSeparator(',');
        // Outside saturation, the cut position may differ from the double by less than one step.
        // For example, "2,299" with factor 100 gives a double near 229.9 against 229, a gap of
        // 0.9.
        if (c.Steps != Most && c.Steps != Least) {
            EXPECT_LT(std::abs(steps - c.Steps), 1.0) << "the position is not the number typed";
        }
    }
}

} // namespace
