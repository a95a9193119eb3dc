// The number text of the class library: the quantity labels and edit boxes show what Format prints, and
// Enter in an edit box applies what StrToFloat reads.

#include "platform/SysUtils.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Every test starts from the comma the program is laid out for and leaves the separator as it found it.
class NumberText : public ::testing::Test {
protected:
    // Saving before forcing the comma lets TearDown restore whatever separator was set before, so
    // tests that switch to the full stop do not leak it into later tests.
    void SetUp() override {
        FSaved = DecimalSeparator();
        SetDecimalSeparator(',');
    }
    void TearDown() override { SetDecimalSeparator(FSaved); }

private:
    char FSaved = ',';
};

// One table row: pattern, arguments and expected text. In the refusal table Expected is left empty
// and never compared, because the call must throw.
struct FormatCase {
    const char* Pattern;
    std::vector<TVarRec> Args;
    const char* Expected;
};

// Format takes a braced list rather than a vector, so the arguments are spread by count. A fourth
// argument is recorded as a test failure and yields an empty String, so the comparison fails too.
String FormatWith(const String& pattern, const std::vector<TVarRec>& args) {
    switch (args.size()) {
    case 0:
        return Format(pattern, {});
    case 1:
        return Format(pattern, {args[0]});
    case 2:
        return Format(pattern, {args[0], args[1]});
    case 3:
        return Format(pattern, {args[0], args[1], args[2]});
    default:
        ADD_FAILURE() << "the table holds at most three arguments";
        return String();
    }
}

void ExpectFormats(const std::vector<FormatCase>& cases) {
    for (const FormatCase& c : cases) {
        // The trace names the pattern, so a failing row in a table can be told apart from the
        // others.
        SCOPED_TRACE(String("pattern \"") + c.Pattern + "\"");
        EXPECT_EQ(FormatWith(c.Pattern, c.Args), c.Expected) << "a label or edit box would show this text";
    }
}

TEST_F(NumberText, FormatPrintsTheProgramsQuantityTexts) {
    ExpectFormats({
        {"%1.1f rad/s", {3.1}, "3,1 rad/s"},
        {"%1.1f rad/s", {6.28}, "6,3 rad/s"},
        {"%1.1f m/s", {157.8}, "157,8 m/s"},
        {"%1.1f m/s", {25.12}, "25,1 m/s"},
        {"%1.1f m/s", {0.0}, "0,0 m/s"},
        {"%1.1f s", {1.0}, "1,0 s"},
        {"%1.1f m", {4.0}, "4,0 m"},
        {"%1.2f", {2.0}, "2,00"},
        {"%1.2f", {10.0}, "10,00"},
        {"%1.2f", {2.29}, "2,29"},
        {"%1.1f", {6.2}, "6,2"},
    });
}

// Large values keep every integer digit instead of switching to an exponent: 1e20 prints as 21
// digits plus ",0".
TEST_F(NumberText, FormatKeepsFixedNotationForAnyMagnitude) {
    ExpectFormats({
        {"%1.1f m/s", {1234567.89}, "1234567,9 m/s"},
        {"%1.1f m/s", {1234567.9}, "1234567,9 m/s"},
        {"%1.1f", {1e20}, "100000000000000000000,0"},
        {"%1.0f", {1180591620717411303424.0}, "1180591620717411303424"},
        {"%1.1f", {1e-300}, "0,0"},
        // The exact binary value of 0.1, not the digits that a shortest round trip would give.
        {"%1.20f", {0.1}, "0,10000000000000000555"},
    });
    // DBL_MAX has 309 integer digits, and the separator and one decimal bring the text to 311
    // characters.
    EXPECT_EQ(Format("%1.1f", {DBL_MAX}).size(), 309u + 2u) << "the largest double lost digits";
}

// Rounding may carry into a new digit (9.96 gives "10,0"), and %f without a precision prints two
// decimals (3.14159 gives "3,14").
TEST_F(NumberText, FormatRoundsToThePrecision) {
    ExpectFormats({
        {"%1.1f", {19.7192}, "19,7"},
        {"%1.1f", {157.7536}, "157,8"},
        {"%1.1f", {0.04}, "0,0"},
        {"%1.1f", {0.06}, "0,1"},
        {"%1.1f", {9.96}, "10,0"},
        {"%1.2f", {0.694}, "0,69"},
        {"%1.0f", {2.7}, "3"},
        {"%f", {3.14159}, "3,14"},
    });
}

// A small negative value that rounds to zero must not show as "-0,0" beside a label of the same quantity
// that shows "0,0".
TEST_F(NumberText, FormatPrintsNoNegativeZero) {
    // The sign is dropped only when every printed digit is zero: -0.06 at one decimal rounds to
    // 0,1, which is not zero, so it keeps "-0,1".
    ExpectFormats({
        {"%1.1f m/s", {-0.0}, "0,0 m/s"},
        {"%1.1f m/s", {-0.04}, "0,0 m/s"},
        {"%1.1f", {-1e-300}, "0,0"},
        {"%1.2f", {-0.004}, "0,00"},
        {"%1.0f", {-0.4}, "0"},
        {"%1.1f", {-0.06}, "-0,1"},
        {"%1.1f", {-2.5}, "-2,5"},
    });
}

// The precision is ignored for these words, but the width still pads them: "INF" at width 5 gets
// two leading blanks.
TEST_F(NumberText, FormatPrintsInfinityAndNaNAsWords) {
    const double infinity = std::numeric_limits<double>::infinity();
    ExpectFormats({
        {"%1.1f m/s", {infinity}, "INF m/s"},
        {"%1.1f m/s", {-infinity}, "-INF m/s"},
        {"%1.1f s", {std::nan("")}, "NAN s"},
        {"%5.1f", {infinity}, "  INF"},
    });
}

// The width is a minimum and never cuts ("157,8" is five characters against width 2). It counts
// characters, not bytes: "čaj" is three characters and gets two blanks, although č takes more than
// one byte.
TEST_F(NumberText, FormatPadsToTheWidth) {
    ExpectFormats({
        {"%6.1f|", {3.14}, "   3,1|"},
        {"%-6.1f|", {3.14}, "3,1   |"},
        {"%8.1f", {-2.5}, "    -2,5"},
        {"%2.1f", {157.8}, "157,8"},
        {"%5d", {42}, "   42"},
        {"%-5d|", {-42}, "-42  |"},
        {"%5s|", {"čaj"}, "  čaj|"},
        {"%-5s|", {"čaj"}, "čaj  |"},
    });
}

// %.3d pads the digits with zeros after the sign ("-007"), %.Ns keeps N characters even when they
// are multibyte, the lowest int64 prints in full, and upper-case conversions behave like
// lower-case ones.
TEST_F(NumberText, FormatPrintsIntegersTextsAndPercent) {
    ExpectFormats({
        {"%d", {0}, "0"},
        {"%d px", {-42}, "-42 px"},
        {"%d", {std::numeric_limits<std::int64_t>::min()}, "-9223372036854775808"},
        {"%.3d", {7}, "007"},
        {"%.3d", {-7}, "-007"},
        {"%s", {"Těleso v klidu"}, "Těleso v klidu"},
        {"%.2s", {"abc"}, "ab"},
        {"%.2s", {"ščř"}, "šč"},
        {"%.9s", {"ab"}, "ab"},
        {"%s", {""}, ""},
        {"100 %%", {}, "100 %"},
        {"%%%1.1f%%", {2.0}, "%2,0%"},
        {"%d z %d", {1, 2}, "1 z 2"},
        {"%s: %1.1f m", {"Poloměr", 4.0}, "Poloměr: 4,0 m"},
        {"%S %D %1.1F", {"x", 1, 2.0}, "x 1 2,0"},
    });
}

// Arguments beyond those the pattern uses are ignored: two values with one %1.1f print only "1,0".
TEST_F(NumberText, FormatCopiesTheTextAroundUnchanged) {
    ExpectFormats({
        {"", {}, ""},
        {"Dostředivé zrychlení", {}, "Dostředivé zrychlení"},
        {"a = %1.1f m/s² (ω·r)", {19.7192}, "a = 19,7 m/s² (ω·r)"},
        {"%1.1f", {1.0, 2.0}, "1,0"},
    });
}

// TearDown puts the comma back after this test.
TEST_F(NumberText, FormatUsesTheFullStopWhenTheSettingsDo) {
    SetDecimalSeparator('.');
    ExpectFormats({
        {"%1.1f rad/s", {6.28}, "6.3 rad/s"},
        {"%1.2f", {2.29}, "2.29"},
        {"%1.1f m/s", {1234567.89}, "1234567.9 m/s"},
    });
}

// Each row must throw EConvertError: a missing argument, an integer or text where a float is
// wanted, an unknown conversion, a star width, a lone trailing percent, or a width or precision
// too large to read.
TEST_F(NumberText, FormatRefusesMissingAndWrongArguments) {
    const std::vector<FormatCase> cases = {
        {"%1.1f m/s", {}, ""},
        {"%1.1f z %1.1f", {1.0}, ""},
        {"%1.1f m/s", {3}, ""},
        {"%1.1f m/s", {"3,1"}, ""},
        {"%d", {3.0}, ""},
        {"%s", {3.0}, ""},
        {"%s", {3}, ""},
        {"%x", {3}, ""},
        {"%1.1", {3.0}, ""},
        {"100 %", {}, ""},
        {"%*d", {3, 4}, ""},
        {"%99999999999999999999d", {3}, ""},
        {"%1.99999999999999999999f", {3.0}, ""},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(String("pattern \"") + c.Pattern + "\"");
        // Exceptions of any other type are not caught here and fail the whole test.
        try {
            const String text = FormatWith(c.Pattern, c.Args);
            ADD_FAILURE() << "printed \"" << text << "\" instead of reporting a conversion error";
        } catch (const EConvertError& error) {
            // The message must quote the pattern in single quotes, so a message box can show which
            // text failed.
            EXPECT_NE(error.Message().find(String("'") + c.Pattern + "'"), String::npos)
                << "the message box would not name the pattern: " << error.Message();
        }
    }
}

struct ReadCase {
    const char* Text;
    double Expected;
};

// EXPECT_EQ compares doubles exactly, so each text must read to the same double the compiler makes
// of the literal, i.e. correctly rounded. A thrown EConvertError is turned into a failure, so the
// remaining rows still run.
void ExpectReads(const std::vector<ReadCase>& cases) {
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(String("text \"") + c.Text + "\"");
        try {
            EXPECT_EQ(StrToFloat(c.Text), c.Expected) << "Enter would apply another value than typed";
        } catch (const EConvertError& error) {
            ADD_FAILURE() << "Enter would show \"" << error.Message() << "\"";
        }
    }
}

// The message must match exactly: the typed text in single quotes followed by the fixed wording.
void ExpectRefused(const std::vector<const char*>& texts) {
    for (const char* text : texts) {
        SCOPED_TRACE(String("text \"") + text + "\"");
        try {
            const double value = StrToFloat(text);
            ADD_FAILURE() << "Enter would apply " << value << " instead of showing the conversion message";
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.Message(), String("'") + text + "' is not a valid floating point value");
        }
    }
}

// A separator with no digits on one side is accepted ("5," is 5, ",5" is 0.5), and a long digit
// string is rounded to the nearest double.
TEST_F(NumberText, StrToFloatReadsWhatTheEditBoxesHold) {
    ExpectReads({
        {"2,3", 2.3},
        {"0,7", 0.7},
        {"5", 5.0},
        {"6,25", 6.25},
        {"15", 15.0},
        {"0", 0.0},
        {"2,29", 2.29},
        {"10,00", 10.0},
        {"007", 7.0},
        {"5,", 5.0},
        {",5", 0.5},
        {"0,30000000000000004", 0.30000000000000004},
        {"3,14159265358979323846264338327950288", 3.14159265358979323846264338327950288},
    });
}

// Blanks and tabs around the number are skipped. Underflow reads as zero ("1e-400" gives 0), and a
// huge exponent on a zero mantissa is still zero.
TEST_F(NumberText, StrToFloatAcceptsBlanksSignsAndExponents) {
    ExpectReads({
        {"  2,5", 2.5},
        {"2,5\t ", 2.5},
        {" \t-1,5\t", -1.5},
        {"+1,5", 1.5},
        {"1e3", 1000.0},
        {"1,5E-2", 0.015},
        {"2e+2", 200.0},
        {"-2,5e1", -25.0},
        {"0e99999999999999999999", 0.0},
        {"1,7976931348623157e308", DBL_MAX},
        {"4,9406564584124654e-324", 4.9406564584124654e-324},
        {"1e-400", 0.0},
        {"-1e-99999999999999999999", 0.0},
    });
}

TEST_F(NumberText, StrToFloatReadsALoneSeparatorAsZero) {
    ExpectReads({
        {",", 0.0},
        {"  ,\t", 0.0},
        {"-,", 0.0},
        {"+,", 0.0},
    });
}

// These stay refused under the comma setting: the full stop, a blank inside the number, the words
// for infinity and NaN, hex, an incomplete exponent, a leading newline, and any value past DBL_MAX
// such as "1,8e308".
TEST_F(NumberText, StrToFloatRefusesWhatIsNoNumber) {
    ExpectRefused({
        "",    "   ", "+",     "-",   "abc",       "2,3 m", "1 000",  "1,2,3",   ",,",
        "1.5", "--1", "+-1",   "inf", "INF",       "nan",   "0x10",   "1e",      "1e+",
        "e5",  ",e5", "1e5,5", "\n1", "1\xC2\xA0", "1e999", "-1e999", "1,8e308", "1e99999999999999999999",
    });
}

TEST_F(NumberText, StrToFloatFollowsTheFullStopSettings) {
    SetDecimalSeparator('.');
    ExpectReads({
        {"2.3", 2.3},
        {" -0.7 ", -0.7},
        {".", 0.0},
        {"1.5e1", 15.0},
    });
    // With the full stop set, the comma is no longer a separator and is refused.
    ExpectRefused({"2,3", ",", "1.2.3"});
}

// A plain TEST without the fixture, since the separator plays no part. Abort must throw EAbort and
// not return.
TEST(SilentAbort, RaisesEAbortWithItsMessage) {
    try {
        Abort();
        ADD_FAILURE() << "Abort returned, so a refused key would reach the edit box";
    } catch (const EAbort& error) {
        EXPECT_EQ(error.Message(), "Operation aborted");
    }
}

} // namespace
