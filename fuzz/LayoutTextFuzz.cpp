// The layout text reader under arbitrary text: it returns a tree or raises ELayoutError whose message starts
// with the layout's name and names a line of the text. A tree it returns is well formed, and written back
// as layout text it reads again as the same tree.

#include "platform/LayoutText.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The name only labels the errors; an odd one shows whether the message really starts with it.
const String Name = "TFRMFUZZ";

// Set at the start of each input so that Fail can print the text that led to a failure.
const String* GText = nullptr;

[[noreturn]] void Fail(const String& what) {
    std::fprintf(stderr, "LayoutTextFuzz: %s\n", what.c_str());
    if (GText)
        std::fprintf(stderr, "  text: \"%s\"\n", GText->c_str());
    std::abort();
}

// Newlines plus one, so empty text has one line and "a\n" has two: the reader may name the line
// after a trailing newline.
int LineCount(const String& text) {
    int lines = 1;
    for (char c : text)
        lines += c == '\n';
    return lines;
}

// ASCII letters and underscore anywhere, digits only after the first character: "_1" passes, "1a"
// and "" fail.
bool IsIdentifier(const String& word) {
    if (word.empty())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c = word[i];
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        if (!letter && !(i > 0 && c >= '0' && c <= '9'))
            return false;
    }
    return true;
}

// Each dot-separated part must be an identifier. "Font.Name" passes. "Font." fails: after the dot
// at 4, start is 5, no dot follows, and the empty rest fails IsIdentifier. ".Name" and "a..b" fail
// the same way.
bool IsPath(const String& path) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = path.find('.', start);
        if (!IsIdentifier(path.substr(start, dot == String::npos ? String::npos : dot - start)))
            return false;
        if (dot == String::npos)
            return true;
        start = dot + 1;
    }
}

// Lines are 1-based and the last line counts: with 3 lines, 1..3 pass.
void CheckLine(int line, int lines, const String& what) {
    if (line < 1 || line > lines)
        Fail(what + " has line " + std::to_string(line) + " outside 1.." + std::to_string(lines));
}

// Every object names itself and its class, keeps its items in a stored order that lists each property and
// child exactly once, and every line lies in the text and after its object's header.
void CheckObject(const LayoutObject& object, int lines, int depth) {
    // The root is checked at depth 1, so this allows 100 levels.
    if (depth > 100)
        Fail("the tree nests deeper than the reader allows");
    if (!IsIdentifier(object.name) || !IsIdentifier(object.className))
        Fail("object '" + object.name + ": " + object.className + "' has a bad name or class");
    CheckLine(object.line, lines, "object " + object.name);
    // Together with the seen flags below, equal sizes mean each property and child appears in the
    // order exactly once.
    if (object.order.size() != object.properties.size() + object.children.size())
        Fail("object " + object.name + ": the stored order does not list every item once");
    std::vector<bool> propertySeen(object.properties.size()), childSeen(object.children.size());
    // Starting from the header's line makes every item lie strictly after the header, and lines
    // strictly increase, so two items on one line fail.
    int previousLine = object.line;
    for (const LayoutEntry& entry : object.order) {
        const bool property = entry.kind == LayoutEntry::Kind::Property;
        std::vector<bool>& seen = property ? propertySeen : childSeen;
        if (entry.index >= seen.size() || seen[entry.index])
            Fail("object " + object.name + ": the stored order has a bad or repeated entry");
        seen[entry.index] = true;
        const int line = property ? object.properties[entry.index].line : object.children[entry.index].line;
        if (line <= previousLine)
            Fail("object " + object.name + ": the stored order does not follow the text");
        previousLine = line;
    }
    for (const LayoutProperty& property : object.properties) {
        if (!IsPath(property.name))
            Fail("object " + object.name + ": bad property name '" + property.name + "'");
        CheckLine(property.line, lines, "property " + property.name);
        // A value may start on a later line than its name, but never earlier.
        if (property.value.line < property.line)
            Fail("property " + property.name + ": its value starts before it");
        CheckLine(property.value.line, lines, "the value of " + property.name);
        const LayoutValue& value = property.value;
        if (value.kind == LayoutValue::Kind::Identifier && !IsIdentifier(value.text))
            Fail("property " + property.name + ": bad identifier '" + value.text + "'");
        if (value.kind == LayoutValue::Kind::Picture && !IsIdentifier(value.pictureClass))
            Fail("property " + property.name + ": bad picture class '" + value.pictureClass + "'");
        if (const LayoutProperty* found = object.Find(property.name);
            found == nullptr || found->line < property.line)
            Fail("object " + object.name + ": Find(" + property.name + ") is not the last setting");
    }
    for (const LayoutObject& child : object.children)
        CheckObject(child, lines, depth + 1);
}

// Each single quote is doubled inside the quotes: it's becomes 'it''s'.
String Quoted(const String& text) {
    String quoted = "'";
    for (char c : text) {
        quoted += c;
        if (c == '\'')
            quoted += '\'';
    }
    return quoted + "'";
}

// Written in stored order, so reading it again can reproduce that order. Every property takes one
// line, except string lists with one item per line.
void Write(const LayoutObject& object, String& out) {
    out += "object " + object.name + ": " + object.className + "\n";
    for (const LayoutEntry& entry : object.order) {
        if (entry.kind == LayoutEntry::Kind::Child) {
            Write(object.children[entry.index], out);
            continue;
        }
        const LayoutProperty& property = object.properties[entry.index];
        const LayoutValue& value = property.value;
        out += property.name + " = ";
        switch (value.kind) {
        case LayoutValue::Kind::Integer:
            out += std::to_string(value.integer);
            break;
        case LayoutValue::Kind::String:
            out += Quoted(value.text);
            break;
        case LayoutValue::Kind::Identifier:
            out += value.text;
            break;
        case LayoutValue::Kind::Picture:
            out += value.pictureClass + " " + Quoted(value.text);
            break;
        case LayoutValue::Kind::StringList:
            out += "(";
            for (const String& item : value.items)
                out += "\n  " + Quoted(item);
            out += ")";
            break;
        }
        out += "\n";
    }
    out += "end\n";
}

// Compared field by field rather than by line, since the written text has its own line numbers.
void CheckSame(const LayoutObject& a, const LayoutObject& b) {
    if (a.name != b.name || a.className != b.className || a.properties.size() != b.properties.size() ||
        a.children.size() != b.children.size() || a.order.size() != b.order.size())
        Fail("object " + a.name + " reads differently once written back");
    for (std::size_t i = 0; i < a.order.size(); ++i)
        if (a.order[i].kind != b.order[i].kind || a.order[i].index != b.order[i].index)
            Fail("object " + a.name + ": the stored order changes once written back");
    for (std::size_t i = 0; i < a.properties.size(); ++i) {
        const LayoutProperty& p = a.properties[i];
        const LayoutProperty& q = b.properties[i];
        // All value fields are compared whatever the kind, so fields a kind leaves unused must
        // also read back the same.
        if (p.name != q.name || p.value.kind != q.value.kind || p.value.integer != q.value.integer ||
            p.value.text != q.value.text || p.value.pictureClass != q.value.pictureClass ||
            p.value.items != q.value.items)
            Fail("object " + a.name + ": property " + p.name + " reads differently once written back");
    }
    for (std::size_t i = 0; i < a.children.size(); ++i)
        CheckSame(a.children[i], b.children[i]);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built with the size, so NUL bytes stay part of the text.
    const String text(reinterpret_cast<const char*>(data), size);
    GText = &text;
    const int lines = LineCount(text);
    LayoutObject root;
    try {
        root = ParseLayout(Name, text);
    } catch (const ELayoutError& error) {
        if (error.Layout() != Name)
            Fail("the error names another layout: " + error.Layout());
        CheckLine(error.Line(), lines, "the error '" + error.Message() + "'");
        const String prefix = Name + ", line " + std::to_string(error.Line()) + ": ";
        if (error.Message().compare(0, prefix.size(), prefix) != 0 || error.Message().size() == prefix.size())
            Fail("the message does not start with the layout and the line: " + error.Message());
        return 0;
    } catch (...) {
        // Any other exception, including one from the standard library, fails the run.
        Fail("an exception other than ELayoutError");
    }
    CheckObject(root, lines, 1);

    String written;
    Write(root, written);
    try {
        // The written text must parse again; a refusal here is a failure, not an ordinary rejected
        // input.
        CheckSame(root, ParseLayout(Name, written));
    } catch (const ELayoutError& error) {
        Fail("the tree written back is refused: " + error.Message() + "\n  written: " + written);
    }
    // Only reached after every check passed.
    GText = nullptr;
    return 0;
}
