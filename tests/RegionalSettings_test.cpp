// Which decimal separator the labels and edit boxes use under which locale.

#include "platform/RegionalSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <optional>
#include <vector>

namespace {

// Language decides, not encoding or modifier: Czech and German give the comma, US and British
// English the full stop. "C", "C.UTF-8", "POSIX", the empty name and an unknown locale all fall
// back to the comma.
TEST(DecimalSeparatorForLocaleName, FollowsTheLocaleAndFallsBackToTheComma) {
    struct Case {
        const char* Name;
        char Expected;
    };
    const std::vector<Case> cases = {
        {"cs_CZ.UTF-8", ','}, {"cs_CZ", ','}, {"cs_CZ.UTF-8@euro", ','}, {"de_DE", ','}, {"en_US.UTF-8", '.'},
        {"en_GB", '.'},       {"C", ','},     {"C.UTF-8", ','},          {"POSIX", ','}, {"", ','},
        {"xx_YY.UTF-8", ','},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecimalSeparatorForLocaleName(c.Name), c.Expected)
            << "under the locale \"" << c.Name << "\" the labels would show the wrong decimal separator";
    }
}

// The variables that name the locale, in the order that decides.
const char* const LocaleVariables[] = {"LC_ALL", "LC_NUMERIC", "LANG"};

// Each case sets the three variables; the fixture puts back what the test process had.
class InitRegionalSettingsTest : public ::testing::Test {
protected:
    // Only variables that are set get saved. An unset one stays nullopt, so TearDown removes it
    // instead of leaving it set to an empty value.
    void SetUp() override {
        for (std::size_t i = 0; i < std::size(LocaleVariables); ++i) {
            if (const char* value = std::getenv(LocaleVariables[i]))
                FSavedVariables[i] = value;
        }
        // The separator is saved as well, because each case calls InitRegionalSettings, which
        // changes it for the whole process.
        FSavedSeparator = DecimalSeparator();
    }
    void TearDown() override {
        for (std::size_t i = 0; i < std::size(LocaleVariables); ++i)
            SetVariable(LocaleVariables[i], FSavedVariables[i] ? FSavedVariables[i]->c_str() : nullptr);
        SetDecimalSeparator(FSavedSeparator);
    }

    // Taking nullptr as unset lets the cases tell an unset variable from one set to "", which the
    // table treats the same way for the result.
    static void SetVariable(const char* name, const char* value) {
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

private:
    // One slot per entry of LocaleVariables, by the same index.
    std::optional<String> FSavedVariables[std::size(LocaleVariables)];
    char FSavedSeparator = ',';
};

// The cases show the order LC_ALL, then LC_NUMERIC, then LANG. A set "C" in LC_ALL still wins and
// gives the comma, even though the others name English.
TEST_F(InitRegionalSettingsTest, TakesTheFirstLocaleThatIsSet) {
    struct Case {
        const char* LcAll;
        const char* LcNumeric;
        const char* Lang;
        char Expected;
        const char* Why;
    };
    const std::vector<Case> cases = {
        {"en_US.UTF-8", "cs_CZ.UTF-8", "cs_CZ.UTF-8", '.', "LC_ALL overrides the others"},
        {"cs_CZ.UTF-8", "en_US.UTF-8", "en_US.UTF-8", ',', "LC_ALL overrides the others"},
        {nullptr, "en_US.UTF-8", "cs_CZ.UTF-8", '.', "LC_NUMERIC comes before LANG"},
        {"", "", "en_GB.UTF-8", '.', "empty variables count as unset"},
        {nullptr, nullptr, "cs_CZ.UTF-8", ',', "LANG alone decides"},
        {"C", "en_US.UTF-8", "en_US.UTF-8", ',', "the C locale means the comma"},
        {nullptr, nullptr, nullptr, ',', "no locale at all means the comma"},
    };
    for (const Case& c : cases) {
        // All three variables are set or removed in every case, so nothing from the previous case
        // lingers.
        SetVariable("LC_ALL", c.LcAll);
        SetVariable("LC_NUMERIC", c.LcNumeric);
        SetVariable("LANG", c.Lang);
        // Neither separator, so the check fails if nothing was set.
        SetDecimalSeparator('#');
        InitRegionalSettings();
        EXPECT_EQ(DecimalSeparator(), c.Expected) << c.Why << ": the labels would show the wrong separator";
    }
}

} // namespace
