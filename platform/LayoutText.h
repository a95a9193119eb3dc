#pragma once
// The first step of loading a window's layout: its text becomes a tree that keeps line numbers, so that
// the later steps (creating controls, setting properties, binding handlers) can name the line of
// anything they reject. Nothing here knows which classes or properties exist.
//
// The text, one item a line:
//   object Name: TClass        a control (the root: the window), closed by its own `end`
//   Font.Height = -11          a property: integer, 'string' ('' is a quote), identifier,
//   Items = ( 'a' 'b' )        a list of strings (may span lines),
//   Picture = TBitmap 'x.bmp'  or a picture class with an image file
//   // comment                 comments and blank lines anywhere between items; a comment may also
//                              follow an item on its line
// Lines end in LF or CRLF. Strings pass their UTF-8 through unchanged.

#include "platform/SysUtils.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// A layout that cannot be read or applied. The message is "<layout>, line <N>: <what>".
class ELayoutError : public Exception {
public:
    ELayoutError(const String& layout, int line, const String& what);
    const String& Layout() const { return FLayout; }
    int Line() const { return FLine; }

private:
    String FLayout;
    int FLine;
};

struct LayoutValue {
    enum class Kind { Integer, String, Identifier, StringList, Picture };
    Kind kind = Kind::Integer;
    std::int64_t integer = 0;
    String text; // the string, the identifier or the picture's image file
    String pictureClass;
    std::vector<String> items;
    int line = 0; // where the value starts (a list: the line of its '(')
};

struct LayoutProperty {
    String name; // dotted path as written: "Font.Height"
    LayoutValue value;
    int line = 0;
};

// One step of an object's stored order: properties[index] or children[index].
struct LayoutEntry {
    enum class Kind { Property, Child };
    Kind kind;
    std::size_t index;
};

struct LayoutObject {
    String name;
    String className;
    int line = 0; // the line of the `object` header
    std::vector<LayoutProperty> properties;
    std::vector<LayoutObject> children;
    // Properties and children interleaved as written: the order in which they are applied and created.
    std::vector<LayoutEntry> order;

    // The property of that exact name; if the layout sets it more than once, the last one (the value
    // in effect after the properties are applied in order). Null when the layout does not set it.
    const LayoutProperty* Find(const String& propertyName) const;
};

// Reads a layout text with exactly one root object. `layoutName` only labels the errors.
// Raises ELayoutError at the first problem.
LayoutObject ParseLayout(const String& layoutName, const String& text);
