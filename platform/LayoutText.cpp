/*
 * Reads a layout line by line. The constructor splits the text into views, Read visits each line,
 * and ReadItem sends each item to the header, property or end reader. FOpen is a stack of the
 * objects still open, and it decides where a new property or child goes. A list may span lines:
 * ReadList moves FRow forward with NextLine, and Read's loop then carries on after the list's last
 * line. Each problem throws ELayoutError at once with its line. The views point into the caller's
 * text, which ParseLayout keeps alive for the whole read, and every name and value is copied into
 * a String.
 */
#include "platform/LayoutText.h"

#include <climits>
#include <optional>
#include <string_view>
#include <utility>

ELayoutError::ELayoutError(const String& layout, int line, const String& what)
    : Exception(layout + ", line " + std::to_string(line) + ": " + what), FLayout(layout), FLine(line) {}

const LayoutProperty* LayoutObject::Find(const String& propertyName) const {
    for (auto it = properties.rbegin(); it != properties.rend(); ++it)
        if (it->name == propertyName)
            return &*it;
    return nullptr;
}

namespace {

// No window nests controls this deep; the limit keeps a damaged or hostile text from building a tree
// whose copying and destruction (both recursive) would exhaust the stack.
constexpr std::size_t MaxNesting = 100;

// Only space and tab count as blanks; any other whitespace is text and fails as unexpected.
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
// ASCII letters and underscore only, so a digit or a UTF-8 byte cannot start a name.
bool IsIdentStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsIdentChar(char c) {
    return IsIdentStart(c) || IsDigit(c);
}

class LayoutReader {
public:
    LayoutReader(const String& layoutName, const String& text);
    LayoutObject Read();

private:
    [[noreturn]] void Fail(int line, const String& what) const {
        throw ELayoutError(FLayoutName, line, what);
    }
    [[noreturn]] void Fail(const String& what) const { Fail(CurrentLine(), what); }

    // Rows are counted from 0 and lines from 1.
    int CurrentLine() const { return static_cast<int>(FRow + 1); }
    bool AtLineEnd() const { return FCol >= FLines[FRow].size(); }
    // The current character; a NUL past the end of the line, which no test below accepts.
    char Peek() const { return AtLineEnd() ? '\0' : FLines[FRow][FCol]; }
    bool AtEndOrComment() const;
    void SkipBlanks();
    bool NextLine();
    String ReadIdentifier();
    String ReadPath();
    void ExpectLineEnd(const String& after);

    void ReadItem();
    void ReadHeader(int line);
    void ReadEnd();
    void ReadProperty(const String& name, int line);
    LayoutValue ReadValue(const String& name);
    std::int64_t ReadInteger(const String& name);
    String ReadString();
    std::vector<String> ReadList(const String& name, int openLine);

    String FLayoutName;
    // Views into the text given to the constructor, without their LF or CRLF ending.
    std::vector<std::string_view> FLines;
    std::size_t FRow = 0;
    std::size_t FCol = 0;
    // Empty until the first header; if it stays empty, Read fails with "holds no object".
    std::optional<LayoutObject> FRoot;
    // The objects whose `end` is still to come, outermost first; each points into its parent's
    // children, which do not grow again until it is closed.
    std::vector<LayoutObject*> FOpen;
    // Set when the root's end pops the last open object; after that, only a stray `end` passes
    // ReadItem, and it fails as "end without an object".
    bool FRootClosed = false;
};

LayoutReader::LayoutReader(const String& layoutName, const String& text) : FLayoutName(layoutName) {
    std::string_view rest(text);
    // An editor may have saved the file with a byte order mark; it is not part of line 1.
    if (rest.substr(0, 3) == "\xEF\xBB\xBF")
        rest.remove_prefix(3);
    // Each '\n' ends a line, and the text after the last one is one more line, possibly empty:
    // "a\n" gives the lines "a" and "".
    for (;;) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // Checked before the push, so FRow + 1 always fits the int that CurrentLine returns.
        if (FLines.size() == static_cast<std::size_t>(INT_MAX))
            throw ELayoutError(FLayoutName, INT_MAX, "the layout has too many lines");
        FLines.push_back(line);
        if (end == std::string_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }
}

LayoutObject LayoutReader::Read() {
    // ReadList may have advanced FRow already; ++FRow then moves past the list's last line, whose
    // rest ExpectLineEnd has checked.
    for (FRow = 0; FRow < FLines.size(); ++FRow) {
        FCol = 0;
        SkipBlanks();
        if (!AtEndOrComment())
            ReadItem();
    }
    // Names the innermost unclosed object, at its header line.
    if (!FOpen.empty())
        Fail(FOpen.back()->line, "object " + FOpen.back()->name + " has no end");
    if (!FRoot)
        Fail(1, "the layout holds no object");
    return std::move(*FRoot);
}

bool LayoutReader::AtEndOrComment() const {
    const std::string_view line = FLines[FRow];
    // A comment needs both slashes; a single '/' is text.
    return FCol >= line.size() || line.substr(FCol, 2) == "//";
}

void LayoutReader::SkipBlanks() {
    while (IsBlank(Peek()))
        ++FCol;
}

bool LayoutReader::NextLine() {
    // On the last line, FRow stays and false is returned.
    if (FRow + 1 >= FLines.size())
        return false;
    ++FRow;
    FCol = 0;
    return true;
}

String LayoutReader::ReadIdentifier() {
    const std::size_t start = FCol;
    // Returns an empty string without moving when the character cannot start an identifier;
    // callers treat empty as an error.
    if (IsIdentStart(Peek()))
        while (IsIdentChar(Peek()))
            ++FCol;
    return String(FLines[FRow].substr(start, FCol - start));
}

// "Font.Height" reads "Font", then ".Height"; "Font." fails because nothing follows the dot.
String LayoutReader::ReadPath() {
    String path = ReadIdentifier();
    while (Peek() == '.') {
        ++FCol;
        const String part = ReadIdentifier();
        if (part.empty())
            Fail("bad property name '" + path + ".'");
        path += '.' + part;
    }
    return path;
}

void LayoutReader::ExpectLineEnd(const String& after) {
    SkipBlanks();
    if (!AtEndOrComment())
        Fail("unexpected text after " + after);
}

void LayoutReader::ReadItem() {
    const int line = CurrentLine();
    String word;
    if (IsIdentStart(Peek())) {
        word = ReadPath();
        SkipBlanks();
    }
    // A word followed by '=' is a property even when the word is "end" or "object": "end = 1" sets
    // a property named end.
    const bool isProperty = !word.empty() && Peek() == '=';
    const bool isEnd = !isProperty && word == "end";
    // Once the root is closed, any item other than `end` fails here.
    if (FRootClosed && !isEnd)
        Fail("text after the end of object " + FRoot->name);
    if (isProperty) {
        ++FCol;
        ReadProperty(word, line);
    } else if (isEnd) {
        ReadEnd();
    } else if (word == "object") {
        ReadHeader(line);
    } else {
        Fail("expected 'object', a property or 'end'");
    }
}

void LayoutReader::ReadHeader(int line) {
    // Names cannot be dotted: only a plain identifier is read, so "object A.B: T" fails at the ':'
    // check.
    const String name = ReadIdentifier();
    if (name.empty())
        Fail("object without a name");
    SkipBlanks();
    if (Peek() != ':')
        Fail("object " + name + ": ':' expected after the name");
    ++FCol;
    SkipBlanks();
    if (AtEndOrComment())
        Fail("object " + name + " has no class");
    const String className = ReadIdentifier();
    if (className.empty())
        Fail("object " + name + " has a bad class name");
    ExpectLineEnd("the header of object " + name);
    // Checked before the object is added: with MaxNesting objects open, one more header fails.
    if (FOpen.size() >= MaxNesting)
        Fail("object " + name + " is nested more than " + std::to_string(MaxNesting) + " levels deep");

    LayoutObject object;
    object.name = name;
    object.className = className;
    object.line = line;
    // The first header becomes the root; FRootClosed keeps a second root from starting.
    if (FOpen.empty()) {
        FRoot = std::move(object);
        FOpen.push_back(&*FRoot);
    } else {
        LayoutObject& parent = *FOpen.back();
        // The index is taken before push_back, so it equals the child's position in children.
        parent.order.push_back({LayoutEntry::Kind::Child, parent.children.size()});
        parent.children.push_back(std::move(object));
        FOpen.push_back(&parent.children.back());
    }
}

void LayoutReader::ReadEnd() {
    ExpectLineEnd("end");
    if (FOpen.empty())
        Fail("end without an object");
    FOpen.pop_back();
    FRootClosed = FOpen.empty();
}

void LayoutReader::ReadProperty(const String& name, int line) {
    if (FOpen.empty())
        Fail("property " + name + " outside an object");
    SkipBlanks();
    LayoutValue value = ReadValue(name);
    ExpectLineEnd("the value of " + name);
    LayoutObject& object = *FOpen.back();
    // As for children, the index is taken before push_back and equals the property's position.
    object.order.push_back({LayoutEntry::Kind::Property, object.properties.size()});
    object.properties.push_back({name, std::move(value), line});
}

LayoutValue LayoutReader::ReadValue(const String& name) {
    LayoutValue value;
    value.line = CurrentLine();
    if (AtEndOrComment())
        Fail("property " + name + " has no value");
    const char c = Peek();
    // A sign or digit starts an integer; a sign with no digit after it fails in ReadInteger.
    if (c == '-' || c == '+' || IsDigit(c)) {
        value.kind = LayoutValue::Kind::Integer;
        value.integer = ReadInteger(name);
    } else if (c == '\'') {
        value.kind = LayoutValue::Kind::String;
        value.text = ReadString();
    } else if (c == '(') {
        ++FCol;
        value.kind = LayoutValue::Kind::StringList;
        value.items = ReadList(name, value.line);
    } else if (IsIdentStart(c)) {
        value.text = ReadIdentifier();
        SkipBlanks();
        if (Peek() == '\'') {
            value.kind = LayoutValue::Kind::Picture;
            value.pictureClass = std::move(value.text);
            value.text = ReadString();
        } else {
            value.kind = LayoutValue::Kind::Identifier;
        }
    } else {
        Fail("property " + name + " has a bad value");
    }
    return value;
}

std::int64_t LayoutReader::ReadInteger(const String& name) {
    const bool negative = Peek() == '-';
    if (Peek() == '-' || Peek() == '+')
        ++FCol;
    if (!IsDigit(Peek()))
        Fail("property " + name + " has a bad value");
    // Positive values may reach INT64_MAX; negative ones may reach one more, so that INT64_MIN's
    // magnitude 9223372036854775808 fits in the unsigned accumulator.
    const std::uint64_t limit = static_cast<std::uint64_t>(INT64_MAX) + (negative ? 1 : 0);
    std::uint64_t magnitude = 0;
    bool outOfRange = false;
    for (; IsDigit(Peek()); ++FCol) {
        const unsigned digit = static_cast<unsigned>(Peek() - '0');
        // magnitude * 10 + digit exceeds limit exactly when magnitude > (limit - digit) / 10,
        // which is tested without overflowing. Digits are still consumed after overflow, so a
        // trailing letter is reported as a bad value before the range error.
        if (magnitude > (limit - digit) / 10)
            outOfRange = true;
        else
            magnitude = magnitude * 10 + digit;
    }
    // "12px" or "1.5" is no integer, and no other kind of value either.
    if (IsIdentChar(Peek()) || Peek() == '.')
        Fail("property " + name + " has a bad value");
    if (outOfRange)
        Fail("the value of " + name + " is out of the integer range");
    if (!negative)
        return static_cast<std::int64_t>(magnitude);
    // Negating this magnitude as int64 would overflow, so the minimum is returned directly.
    if (magnitude == limit)
        return INT64_MIN;
    return -static_cast<std::int64_t>(magnitude);
}

// A string ends on its own line; a doubled quote stands for one, so 'it''s' gives it's. Other
// bytes are copied unchanged.
String LayoutReader::ReadString() {
    ++FCol; // the opening quote
    String text;
    for (;;) {
        if (AtLineEnd())
            Fail("unterminated string");
        const char c = FLines[FRow][FCol++];
        if (c != '\'') {
            text += c;
        } else if (Peek() == '\'') {
            text += '\'';
            ++FCol;
        } else {
            return text;
        }
    }
}

// Items are quoted strings separated only by blanks, with no commas; line ends and comments inside
// the list are skipped, and the ')' may come on a later line.
std::vector<String> LayoutReader::ReadList(const String& name, int openLine) {
    std::vector<String> items;
    // True after moving to a new line, until a string is read on it.
    bool lineStart = false;
    for (;;) {
        SkipBlanks();
        if (AtEndOrComment()) {
            if (!NextLine())
                Fail(openLine, "the list of " + name + " has no closing ')'");
            lineStart = true;
            continue;
        }
        if (Peek() == ')') {
            ++FCol;
            return items;
        }
        if (Peek() == '\'') {
            items.push_back(ReadString());
            lineStart = false;
            continue;
        }
        // Something other than a string at the start of a line is most likely the object's next line,
        // reached because the list lacks its ')': that is where the user must look.
        if (lineStart)
            Fail(openLine, "the list of " + name + " has no closing ')'");
        Fail("the list of " + name + " holds something other than strings");
    }
}

} // namespace

LayoutObject ParseLayout(const String& layoutName, const String& text) {
    // The tree holds copies, so it outlives the reader and the text.
    return LayoutReader(layoutName, text).Read();
}
