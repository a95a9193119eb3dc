// Quantities as the learner reads them: rounding to tenths, the start-up texts of both bodies, the
// exponent of m/s² that follows its value, and the decimal separator of the regional settings.

#include "main/Main.h"
#include "platform/SysUtils.h"
#include "platform/TApplication.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Each test starts from a main form created through the application in SetUp and deleted in
// TearDown, so caption, width and field changes made by one test never reach the next.
class Quantities : public testing::Test {
protected:
    void SetUp() override { Application->CreateForm(frmMain); }
    void TearDown() override {
        delete frmMain;
        // Resetting the pointer lets the full-stop test delete and recreate the form mid-test
        // without TearDown touching a freed one.
        frmMain = nullptr;
    }
};

// The cases check that halves go up: 0.25 is an exact tie, and 0.15 and 1.45 are stored as doubles
// slightly below their half, yet the expected texts are 0,3, 0,2 and 1,5. The first four are the
// start-up values of both bodies, e.g. 6.28 · 4 = 25.12 shown as 25,1.
TEST_F(Quantities, RoundTenthGoesToTheNearestTenthWithHalvesUp) {
    const struct {
        double value;
        const char* shown;
    } cases[] = {
        {6.28, "6,3"},     {25.12, "25,1"}, {157.7536, "157,8"}, {19.7192, "19,7"},
        {19.75, "19,8"},   {0.04, "0,0"},   {0.05, "0,1"},       {0.15, "0,2"},
        {0.25, "0,3"},     {1.45, "1,5"},   {2.35, "2,4"},       {0, "0,0"},
        {1234567.89, "1234567,9"},
    };
    for (const auto& c : cases) {
        const double rounded = frmMain->RoundTenth(c.value);
        // The expected texts use the comma, so this relies on the decimal separator being ',' when
        // the test runs.
        EXPECT_EQ(Format("%1.1f", {rounded}), c.shown) << "value " << c.value;
        // The rounded value itself is the tenth, not merely something that prints as it.
        std::string decimal = c.shown;
        // Swaps the comma for a full stop so std::stod can read it, e.g. "157,8" becomes 157.8.
        decimal[decimal.find(',')] = '.';
        EXPECT_NEAR(rounded, std::stod(decimal), 1e-9) << "value " << c.value;
    }
}

// The captions end in "m/s" without the exponent, which stands in its own label. The values follow
// from ω and r: body 2 has 6.28 · 4 = 25.12 and 6.28² · 4 ≈ 157.75; body 1 has 3.14 · 2 = 6.28 and
// 3.14² · 2 ≈ 19.72.
TEST_F(Quantities, StartUpTextsOfBothBodies) {
    const struct {
        // A pointer to member lets one table name each label on the form created in SetUp, with
        // name carried only for the failure message.
        TLabel* TfrmMain::*label;
        const char* name;
        const char* text;
    } cases[] = {
        {&TfrmMain::lblR2, "lblR2", "4,0 m"},
        {&TfrmMain::lblT2, "lblT2", "1,0 s"},
        {&TfrmMain::lblOmega2, "lblOmega2", "6,3 rad/s"},
        {&TfrmMain::lblV2, "lblV2", "25,1 m/s"},
        {&TfrmMain::lblA2, "lblA2", "157,8 m/s"},
        {&TfrmMain::lblOmega1, "lblOmega1", "3,1 rad/s"},
        {&TfrmMain::lblV1, "lblV1", "6,3 m/s"},
        {&TfrmMain::lblA1, "lblA1", "19,7 m/s"},
    };
    for (const auto& c : cases)
        EXPECT_EQ((frmMain->*c.label)->Caption(), c.text) << c.name;
}

TEST_F(Quantities, ExponentsStandRightBehindTheirValuesAtStartUp) {
    const struct {
        TLabel* value;
        TLabel* index;
        int top;
    } cases[] = {{frmMain->lblA1, frmMain->lblA1index, 75}, {frmMain->lblA2, frmMain->lblA2index, 115}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.value->Left(), 27) << c.value->Caption() << " left its place";
        // Fails if the label still has the width it had for the text in the layout, i.e. did not
        // size itself to its caption.
        EXPECT_GT(c.value->Width(), 36) << c.value->Caption() << " kept the width of the layout's text";
        EXPECT_EQ(c.index->Left(), c.value->Left() + c.value->Width()) << "behind " << c.value->Caption();
        EXPECT_EQ(c.index->Top(), c.top) << "behind " << c.value->Caption();
        EXPECT_EQ(c.index->Caption(), "2");
    }
}

// Each case measures against the label as the previous case left it: 100000,0 is wider than 19,7,
// 0,0 narrower than 100000,0, 1234567,9 wider than 0,0, and 2,0 narrower than 1234567,9.
TEST_F(Quantities, ExponentFollowsTheBlueAccelerationWhenItsTextGrowsOrShrinks) {
    // The value label starts at 19,7 m/s; each case changes the acceleration and shows it.
    const struct {
        double omega, radius;
        const char* text;
        bool wider;
    } cases[] = {
        {100, 200, "100000,0 m/s", true},
        {0, 40, "0,0 m/s", false},
        {std::sqrt(1234567.89), 20, "1234567,9 m/s", true},
        {3.14, 4, "2,0 m/s", false},
    };
    for (const auto& c : cases) {
        // Left, width and exponent top are taken fresh before each change, because the previous
        // case has already moved them.
        const int left = frmMain->lblA1->Left();
        const int width = frmMain->lblA1->Width();
        const int indexTop = frmMain->lblA1index->Top();
        frmMain->Omega1 = c.omega;
        frmMain->Radius1 = c.radius;
        frmMain->ShowAcceleration1();
        EXPECT_EQ(frmMain->lblA1->Caption(), c.text);
        EXPECT_EQ(frmMain->lblA1->Left(), left)
            << c.text << ": the value moved instead of growing to the right";
        if (c.wider)
            EXPECT_GT(frmMain->lblA1->Width(), width) << c.text;
        else
            EXPECT_LT(frmMain->lblA1->Width(), width) << c.text;
        // The exponent must be moved along with the value's new right edge, while its top stays
        // put.
        EXPECT_EQ(frmMain->lblA1index->Left(), frmMain->lblA1->Left() + frmMain->lblA1->Width())
            << c.text << ": the exponent does not stand right behind m/s";
        EXPECT_EQ(frmMain->lblA1index->Top(), indexTop) << c.text;
    }
}

TEST_F(Quantities, RegionalSettingsWithTheFullStopShowItEverywhere) {
    // Its destructor puts the comma back when the test leaves this scope, so later tests that
    // expect "6,3" and the like still get it.
    struct CommaAgain {
        ~CommaAgain() { SetDecimalSeparator(','); }
    } restore;
    SetDecimalSeparator('.');
    // The captions are set when the form is created, so the form must be made anew after the
    // separator changes.
    delete frmMain;
    frmMain = nullptr;
    Application->CreateForm(frmMain);
    EXPECT_EQ(frmMain->lblOmega2->Caption(), "6.3 rad/s");
    EXPECT_EQ(frmMain->lblV2->Caption(), "25.1 m/s");
    EXPECT_EQ(frmMain->lblA2->Caption(), "157.8 m/s");
    EXPECT_EQ(frmMain->lblA1->Caption(), "19.7 m/s");
    // The full stop can change the value's width, and the exponent must still follow it.
    EXPECT_EQ(frmMain->lblA2index->Left(), frmMain->lblA2->Left() + frmMain->lblA2->Width());
}

} // namespace
