/*
 * Checks the layout-text reader. ParseLayout turns text into a tree of LayoutObject nodes, each
 * holding its properties, its children and an order list that interleaves the two as written, with
 * every node and value carrying its source line. Dump walks that tree into "line: indented item"
 * text that is compared with an expected string, and checks the order list along the way. Broken
 * layouts must throw ELayoutError with the layout and line in a "NAME, line N: " message, and Find
 * must return the last assignment of a property.
 */
#include "platform/LayoutText.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// ELayoutError is no std::exception; rethrown as one, an unexpected error shows its message in the
// test's output instead of "unknown exception".
LayoutObject Parse(const String& layoutName, const String& text) {
    try {
        return ParseLayout(layoutName, text);
    } catch (const ELayoutError& e) {
        throw std::runtime_error("the layout would not load: " + e.Message());
    }
}

// Text values are shown in brackets so leading and trailing blanks stay visible in a failed
// comparison.
String DumpValue(const LayoutValue& value) {
    switch (value.kind) {
    case LayoutValue::Kind::Integer:
        return "integer " + std::to_string(value.integer);
    case LayoutValue::Kind::String:
        return "string [" + value.text + "]";
    case LayoutValue::Kind::Identifier:
        return "identifier " + value.text;
    case LayoutValue::Kind::Picture:
        return "picture " + value.pictureClass + " [" + value.text + "]";
    case LayoutValue::Kind::StringList: {
        String items;
        for (const String& item : value.items)
            items += (items.empty() ? "[" : " [") + item + "]";
        return "list(" + items + ")";
    }
    }
    // Reached only for a kind outside the five listed.
    return "?";
}

// The tree as "line: indented item" rows, walked in stored order: exactly what the next step of the
// reader would apply, and where it would say an error lies.
void Dump(const LayoutObject& object, const String& indent, String& out) {
    out += std::to_string(object.line) + ": " + indent + "object " + object.name + ": " + object.className +
           "\n";
    // Each kind keeps its own count, so the indices of properties and of children in order must
    // each run 0, 1, 2 in turn. In MainLayout, frmMain holds properties 0 to 7, then children 0
    // and 1, then property 8 (Color), child 2 and property 9.
    std::size_t nextProperty = 0;
    std::size_t nextChild = 0;
    for (const LayoutEntry& entry : object.order) {
        if (entry.kind == LayoutEntry::Kind::Property) {
            // properties[] alone must also be in stored order, for readers that do not walk `order`.
            EXPECT_EQ(entry.index, nextProperty++) << "properties of " << object.name << " out of order";
            const LayoutProperty& property = object.properties.at(entry.index);
            // A value's line is the line its property starts on, so a list spread over several
            // lines still points at the property's line.
            EXPECT_EQ(property.value.line, property.line) << property.name;
            out += std::to_string(property.line) + ": " + indent + "  " + property.name + " = " +
                   DumpValue(property.value) + "\n";
        } else {
            EXPECT_EQ(entry.index, nextChild++) << "children of " << object.name << " out of order";
            Dump(object.children.at(entry.index), indent + "  ", out);
        }
    }
    // After the walk, every stored property and child must have been reached through order.
    EXPECT_EQ(nextProperty, object.properties.size())
        << object.name << ": a property is missing from the order";
    EXPECT_EQ(nextChild, object.children.size()) << object.name << ": a child is missing from the order";
}

String Dump(const LayoutObject& root) {
    String out;
    Dump(root, "", out);
    return out;
}

// The search resumes after the inserted text, so turning "\n" into "\r\n" does not find the new
// "\n" and loop forever.
String Replace(String text, const String& from, const String& to) {
    for (std::size_t at = text.find(from); at != String::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Covers a leading comment, blank lines, a comment indented deeper than its neighbours and one
// after a value. It also has doubled quotes, a picture, a list with comments and a blank line, an
// empty list, a blank before a colon, and properties after children.
const String MainLayout = R"LAYOUT(// The main window of a small test program
object frmMain: TfrmMain
  Left = 663
  Top = -11

  Caption = 'Tavelin – rovnoměrný pohyb po kružnici'
  Font.Name = 'MS Sans Serif'   // stands in for Arial
  Font.Height = -11
  BorderStyle = bsNone
  OldCreateOrder = False
  OnClose = FormClose
  object Image1: TImage
    Left = 8
    Picture = TJPEGImage 'banner.jpg'
  end
      // a comment indented deeper than the lines around it
  object GroupBox1 : TGroupBox
    Caption = 'It''s ''quoted'''
    object lblA1: TLabel
      Alignment = taCenter
    end
  end
  Color = 15726583
  object cmbVyber: TComboBox
    Items = (
      'Poloměr a perioda' // first choice

      'Poloměr a obvodová rychlost')
    Text = 'Poloměr a perioda'
    Lines = ()
  end
  OnActivate = FormActivate
end
// nothing but comments after the window
)LAYOUT";

const String MainTree = R"TREE(2: object frmMain: TfrmMain
3:   Left = integer 663
4:   Top = integer -11
6:   Caption = string [Tavelin – rovnoměrný pohyb po kružnici]
7:   Font.Name = string [MS Sans Serif]
8:   Font.Height = integer -11
9:   BorderStyle = identifier bsNone
10:   OldCreateOrder = identifier False
11:   OnClose = identifier FormClose
12:   object Image1: TImage
13:     Left = integer 8
14:     Picture = picture TJPEGImage [banner.jpg]
17:   object GroupBox1: TGroupBox
18:     Caption = string [It's 'quoted']
19:     object lblA1: TLabel
20:       Alignment = identifier taCenter
23:   Color = integer 15726583
24:   object cmbVyber: TComboBox
25:     Items = list([Poloměr a perioda] [Poloměr a obvodová rychlost])
29:     Text = string [Poloměr a perioda]
30:     Lines = list()
32:   OnActivate = identifier FormActivate
)TREE";

TEST(LayoutText, ReadsAWindowIntoTheTreeInStoredOrderWithLines) {
    const LayoutObject root = Parse("TFRMMAIN", MainLayout);
    EXPECT_EQ(Dump(root), MainTree)
        << "the window would be built with wrong controls, values or order, or its "
           "errors would point at wrong lines";
}

// Each variant must give the identical tree, line numbers included, so CRLF must not add lines and
// the mark must not become part of the first line. The last row cuts the text before the final
// "end\n//", dropping the trailing comment and ending without a newline.
TEST(LayoutText, LineEndingsAndByteOrderMarkDoNotChangeTheTree) {
    const struct {
        const char* what;
        String text;
    } cases[] = {
        {"CRLF line ends", Replace(MainLayout, "\n", "\r\n")},
        {"a byte order mark", "\xEF\xBB\xBF" + MainLayout},
        {"CRLF and a byte order mark", "\xEF\xBB\xBF" + Replace(MainLayout, "\n", "\r\n")},
        {"no newline after the last line", MainLayout.substr(0, MainLayout.find("end\n//")) + "end"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            EXPECT_EQ(Dump(ParseLayout("TFRMMAIN", c.text)), MainTree)
                << "a layout saved with " << c.what << " would build a different window";
        } catch (const ELayoutError& e) {
            ADD_FAILURE() << "a layout saved with " << c.what << " would not load: " << e.Message();
        }
    }
}

TEST(LayoutText, CzechTextPassesThroughByteForByte) {
    // Read with CRLF line ends, the UTF-8 bytes must come back unchanged.
    const String czech = "Příliš žluťoučký kůň úpěl ďábelské ódy – ĚŠČŘŽÝÁÍÉÚŮĎŤŇ";
    const LayoutObject root =
        Parse("TFRMMAIN", "object frmMain: TfrmMain\r\n  Caption = '" + czech + "'\r\nend\r\n");
    const LayoutProperty* caption = root.Find("Caption");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->value.text, czech) << "the window's caption would show garbled Czech";
}

TEST(LayoutText, EachKindOfValueIsReadExactly) {
    const struct {
        String text;
        String expected;
    } cases[] = {
        {"0", "integer 0"},
        {"-0", "integer 0"},
        {"+5", "integer 5"},
        {"007", "integer 7"},
        {"9223372036854775807", "integer 9223372036854775807"},
        {"-9223372036854775808", "integer -9223372036854775808"},
        {"''", "string []"},
        {"''''", "string [']"},
        {"'a // b'   // the comment comes after the string", "string [a // b]"},
        {"'  blanks kept  '", "string [  blanks kept  ]"},
        {"clBlue", "identifier clBlue"},
        {"_x9", "identifier _x9"},
        {"TBitmap 'closebox.bmp'", "picture TBitmap [closebox.bmp]"},
        {"TBitmap\t'with blank.bmp'", "picture TBitmap [with blank.bmp]"},
        {"( )", "list()"},
        {"('a' 'b''c')", "list([a] [b'c])"},
        {"('a''b')", "list([a'b])"},
        {"(\n)", "list()"},
        {"( // first line\n  'x'   // note\n\n  )   // after", "list([x])"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            const LayoutObject root = ParseLayout("TFRMTEST", "object f: TForm\n  P = " + c.text + "\nend\n");
            ASSERT_EQ(root.properties.size(), 1u);
            EXPECT_EQ(DumpValue(root.properties[0].value), c.expected)
                << "a control would get a different value than the layout gives";
            EXPECT_EQ(root.properties[0].line, 2);
        } catch (const ELayoutError& e) {
            ADD_FAILURE() << "a valid value would stop the window from loading: " << e.Message();
        }
    }
}

String Nested(int depth) {
    String text;
    for (int i = 0; i < depth; ++i)
        text += "object o" + std::to_string(i) + ": TPanel\n";
    for (int i = 0; i < depth; ++i)
        text += "end\n";
    return text;
}

// An object with no end is reported at its own opening line (1 for frmMain, 2 for Image1), a list
// with no ')' at its property's line, and an unterminated string at the line where the string
// starts. The integer range fails one past the 64-bit limits on either side. A picture's file name
// must stay on the class's line, so the row with 'x.bmp' on the next line fails there as a loose
// string.
TEST(LayoutText, BrokenLayoutsNameTheLayoutAndTheLine) {
    const String head = "object frmMain: TfrmMain\n"; // line 1
    const struct {
        String text;
        int line;
        String what;
    } cases[] = {
        {"", 1, "holds no object"},
        {"// only a comment\n\n   \n", 1, "holds no object"},
        {head + "  = 5\nend\n", 2, "expected 'object'"},
        {head + "  Left 5\nend\n", 2, "expected 'object'"},
        {head + "  'loose string'\nend\n", 2, "expected 'object'"},
        {head + "  / not a comment\nend\n", 2, "expected 'object'"},
        {head + "  object Image1 TImage\n  end\nend\n", 2, "':' expected"},
        {head + "  object Image1:\n  end\nend\n", 2, "Image1 has no class"},
        {head + "  object Image1: 5\n  end\nend\n", 2, "bad class name"},
        {head + "  object : TImage\n  end\nend\n", 2, "without a name"},
        {head + "  object Image1: TImage extra\n  end\nend\n", 2, "after the header"},
        {head + "  Left = 1\n", 1, "object frmMain has no end"},
        {head + "  object Image1: TImage\n    Left = 8\n", 2, "object Image1 has no end"},
        {"end\n", 1, "end without an object"},
        {head + "end\nend\n", 3, "end without an object"},
        {head + "end x\n", 2, "after end"},
        {"Left = 1\n" + head + "end\n", 1, "outside an object"},
        {head + "end\nobject frmSecond: TForm\nend\n", 3, "after the end of object frmMain"},
        {head + "end\n\n  Left = 1\n", 4, "after the end of object frmMain"},
        {head + "  Font..Name = 'x'\nend\n", 2, "bad property name"},
        {head + "  Font. Name = 'x'\nend\n", 2, "bad property name"},
        {head + "  Caption = 'abc\nend\n", 2, "unterminated string"},
        {head + "  Caption = 'first line\n  second line'\nend\n", 2, "unterminated string"},
        {head + "  Caption = 'it''s\nend\n", 2, "unterminated string"},
        {head + "  Items = ('a'\n    'b\n  )\nend\n", 3, "unterminated string"},
        {head + "  Items = (\n    'a'\n", 2, "Items has no closing ')'"},
        {head + "  Items = (\n    'a'\n  Text = 'a'\nend\n", 2, "Items has no closing ')'"},
        {head + "  Items = (\n    'a' 5)\nend\n", 3, "other than strings"},
        {head + "  Left =\nend\n", 2, "Left has no value"},
        {head + "  Left = // nothing\nend\n", 2, "Left has no value"},
        {head + "  Left = 1.5\nend\n", 2, "Left has a bad value"},
        {head + "  Left = 12px\nend\n", 2, "Left has a bad value"},
        {head + "  Left = -\nend\n", 2, "Left has a bad value"},
        {head + "  Left = --1\nend\n", 2, "Left has a bad value"},
        {head + "  Color = $FF\nend\n", 2, "Color has a bad value"},
        {head + "  Font.Style = [fsBold]\nend\n", 2, "Font.Style has a bad value"},
        {head + "  Left = 9223372036854775808\nend\n", 2, "Left is out of the integer range"},
        {head + "  Left = -9223372036854775809\nend\n", 2, "Left is out of the integer range"},
        {head + "  Left = 99999999999999999999999\nend\n", 2, "Left is out of the integer range"},
        {head + "  Left = 1 2\nend\n", 2, "after the value of Left"},
        {head + "  Left = 1 / 2\nend\n", 2, "after the value of Left"},
        {head + "  Caption = 'a' 'b'\nend\n", 2, "after the value of Caption"},
        {head + "  Color = clBlue clRed\nend\n", 2, "after the value of Color"},
        {head + "  Picture = TBitmap\n    'x.bmp'\nend\n", 3, "expected 'object'"},
        {head + "  Items = ('a') x\nend\n", 2, "after the value of Items"},
        {head + "  Left = 1\r\n  Top = x y\r\nend\r\n", 3, "after the value of Top"},
        {Nested(101), 101, "o100 is nested more than 100 levels deep"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ParseLayout("TFRMTEST", c.text);
            ADD_FAILURE() << "a broken layout would load as if it were whole";
        } catch (const ELayoutError& e) {
            EXPECT_EQ(e.Layout(), "TFRMTEST");
            EXPECT_EQ(e.Line(), c.line) << "the error would send the user to the wrong line: " << e.Message();
            const String prefix = "TFRMTEST, line " + std::to_string(c.line) + ": ";
            EXPECT_EQ(e.Message().substr(0, prefix.size()), prefix) << "the message would not say where";
            EXPECT_NE(e.Message().find(c.what), String::npos)
                << "the message would not say what: " << e.Message();
        }
    }
}

TEST(LayoutText, NestingUpToTheLimitLoads) {
    LayoutObject root;
    ASSERT_NO_THROW(root = Parse("TFRMTEST", Nested(100)));
    const LayoutObject* object = &root;
    int depth = 1;
    for (; !object->children.empty(); ++depth)
        object = &object->children[0];
    EXPECT_EQ(depth, 100);
    EXPECT_EQ(object->line, 100);
}

// The catch names Exception, not ELayoutError, so the test passes only if a layout error is caught
// by a handler for the library's Exception.
TEST(LayoutText, TheErrorIsAnExceptionWhoseMessageNamesLayoutAndLine) {
    try {
        ParseLayout("TFRMMAIN", "object frmMain: TfrmMain\n  Left = 1\n  object Image1: TImage\n");
        FAIL() << "a window with a control that never ends would load";
    } catch (const Exception& e) {
        // This is the text of the message box the user sees.
        EXPECT_EQ(e.Message(), "TFRMMAIN, line 3: object Image1 has no end");
    }
}

TEST(LayoutText, FindGivesThePropertyInEffect) {
    const LayoutObject root = Parse("TFRMTEST", "object f: TForm\n"
                                                "  Left = 1\n"
                                                "  Font.Height = -11\n"
                                                "  object b: TButton\n"
                                                "    Top = 4\n"
                                                "  end\n"
                                                "  Left = 2\n"
                                                "end\n");
    const LayoutProperty* left = root.Find("Left");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->value.integer, 2) << "a property set twice would report the value that was overwritten";
    EXPECT_EQ(left->line, 7);
    const LayoutProperty* height = root.Find("Font.Height");
    ASSERT_NE(height, nullptr);
    EXPECT_EQ(height->value.integer, -11);
    EXPECT_EQ(root.Find("Top"), nullptr) << "a child's property would be taken for the window's";
    EXPECT_EQ(root.Find("Font"), nullptr);
}

} // namespace
