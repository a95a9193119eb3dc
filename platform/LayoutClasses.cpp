// The layer's own classes and the properties a layout may set on them.

#include "platform/LayoutRegistry.h"
#include "platform/TButton.h"
#include "platform/TCheckBox.h"
#include "platform/TComboBox.h"
#include "platform/TEdit.h"
#include "platform/TForm.h"
#include "platform/TGroupBox.h"
#include "platform/TImage.h"
#include "platform/TLabel.h"
#include "platform/TShape.h"
#include "platform/TTimer.h"
#include "platform/TTrackBar.h"

namespace {

using P = LayoutPropertySetter;

// A number is taken as the TColor itself, in blue-green-red order, so 255 is clRed. A name must be
// one IdentToColor knows; a quoted text fails in LayoutIdent with "a name is expected" before the
// colour message is reached.
TColor ColorValue(const LayoutValue& value, const LayoutContext& context) {
    if (value.kind == LayoutValue::Kind::Integer)
        return LayoutInt(value, context);
    TColor color = 0;
    if (!IdentToColor(LayoutIdent(value, context), color))
        throw ELayoutError(context.layout, value.line, "'" + value.text + "' is not a colour");
    return color;
}

// Wraps a setter on class C so it fits the registry's signature. The cast is unchecked, so such a
// setter must only be registered under a class whose components are C or derive from it.
template <class C, class F> P Set(F apply) {
    return [apply](TComponent* component, const LayoutValue& value, LayoutContext& context) {
        apply(static_cast<C*>(component), value, context);
    };
}

// A value that is not an integer, or is outside 32 bits, throws ELayoutError from LayoutInt before
// the setter runs.
template <class C> P Int(void (C::*setter)(int)) {
    return Set<C>([setter](C* c, const LayoutValue& v, LayoutContext& x) { (c->*setter)(LayoutInt(v, x)); });
}
// Only the identifiers True and False are accepted, through LayoutBool.
template <class C> P Bool(void (C::*setter)(bool)) {
    return Set<C>([setter](C* c, const LayoutValue& v, LayoutContext& x) { (c->*setter)(LayoutBool(v, x)); });
}
// The names table is copied into the closure, so each property keeps its own table for as long as
// the setter lives.
template <class C, class E> P Enum(void (C::*setter)(E), std::map<String, E> names) {
    return Set<C>([setter, names](C* c, const LayoutValue& v, LayoutContext& x) { (c->*setter)(LayoutEnum(v, x, names)); });
}
// The handler value is resolved by LayoutHandler for the event type E that the setter takes.
template <class C, class E> P Handler(void (C::*setter)(E)) {
    return Set<C>([setter](C* c, const LayoutValue& v, LayoutContext& x) { (c->*setter)(LayoutHandler<E>(v, x)); });
}

// Font sub-properties are given by dotted names and set on each control's own TFont; the table is
// built afresh on each call and merged into TControl's.
std::map<String, P> FontProperties() {
    return {
        {"Font.Name", Set<TControl>([](TControl* c, const LayoutValue& v, LayoutContext& x) {
             // The name is stored, though ToQFont does not use it when drawing.
             c->Font()->SetName(LayoutString(v, x));
         })},
        {"Font.Height", Set<TControl>([](TControl* c, const LayoutValue& v, LayoutContext& x) {
             // The sign is kept as written: negative is the character height, positive the cell
             // height.
             c->Font()->SetHeight(LayoutInt(v, x));
         })},
        {"Font.Size", Set<TControl>([](TControl* c, const LayoutValue& v, LayoutContext& x) {
             // Stored as a negative height, so Font.Size = 8 becomes -11; when a layout sets both
             // Font.Height and Font.Size, whichever is applied last wins.
             c->Font()->SetSize(LayoutInt(v, x));
         })},
        {"Font.Color", Set<TControl>([](TControl* c, const LayoutValue& v, LayoutContext& x) {
             // Through ColorValue, so both a number and a colour name are accepted.
             c->Font()->SetColor(ColorValue(v, x));
         })},
        {"Font.Charset", Set<TControl>([](TControl* c, const LayoutValue& v, LayoutContext& x) {
             // Each of the three accepted names stores charset 1, the TFont default; any other
             // name is an error.
             const String charset = LayoutIdent(v, x);
             if (charset != "DEFAULT_CHARSET" && charset != "EASTEUROPE_CHARSET" && charset != "ANSI_CHARSET")
                 throw ELayoutError(x.layout, v.line, "'" + charset + "' is not a character set");
             c->Font()->SetCharset(1);
         })},
        {"Font.Style", Set<TControl>([](TControl* c, const LayoutValue& v, LayoutContext& x) {
             const String style = LayoutIdent(v, x);
             // The value is a single identifier, so only one of these three can be given; fsNone
             // sets the style to 0.
             const std::map<String, int> styles = {{"fsNone", 0}, {"fsBold", 1}, {"fsItalic", 2}};
             auto it = styles.find(style);
             if (it == styles.end())
                 throw ELayoutError(x.layout, v.line, "'" + style + "' is not a font style");
             c->Font()->SetStyle(it->second);
         })},
    };
}

void RegisterControl() {
    // These are the properties TControl accepts; the Font ones are added below.
    std::map<String, P> properties = {
        {"Left", Int(&TControl::SetLeft)},
        {"Top", Int(&TControl::SetTop)},
        {"Width", Int(&TControl::SetWidth)},
        {"Height", Int(&TControl::SetHeight)},
        {"Visible", Bool<TControl>(&TControl::SetVisible)},
        {"Enabled", Bool<TControl>(&TControl::SetEnabled)},
        {"Cursor", Enum<TControl, TCursor>(&TControl::SetCursor,
                                           {{"crDefault", crDefault}, {"crArrow", crArrow}, {"crIBeam", crIBeam},
                                            {"crHandPoint", crHandPoint}})},
        {"Caption", Set<TControl>([](TControl* c, const LayoutValue& v, LayoutContext& x) { c->SetCaption(LayoutString(v, x)); })},
        {"Text", Set<TControl>([](TControl* c, const LayoutValue& v, LayoutContext& x) { c->SetText(LayoutString(v, x)); })},
        {"Color", Set<TControl>([](TControl* c, const LayoutValue& v, LayoutContext& x) { c->SetColor(ColorValue(v, x)); })},
        {"ParentColor", Bool<TControl>(&TControl::SetParentColor)},
        {"AccessibleName", Set<TControl>([](TControl* c, const LayoutValue& v, LayoutContext& x) {
             // Only a quoted text is accepted.
             c->SetAccessibleName(LayoutString(v, x));
         })},
        {"ParentFont", Bool<TControl>(&TControl::SetParentFont)},
        {"OnClick", Handler<TControl, TNotifyEvent>(&TControl::SetOnClick)},
    };
    // merge moves every Font key across, since none of them clashes with a name already in the
    // table.
    properties.merge(FontProperties());
    RegisterLayoutClass({"TControl", "", nullptr, std::move(properties)});
    // TWinControl and TGraphicControl also get a null factory; TGraphicControl adds no properties
    // of its own.
    RegisterLayoutClass({"TWinControl", "TControl", nullptr,
                         {{"TabOrder", Int(&TWinControl::SetTabOrder)}, {"TabStop", Bool(&TWinControl::SetTabStop)}}});
    RegisterLayoutClass({"TGraphicControl", "TControl", nullptr, {}});
}

void RegisterForm() {
    RegisterLayoutClass(
        {"TForm",
         "TWinControl",
         nullptr,
         {
             {"BorderStyle", Enum(&TForm::SetBorderStyle, std::map<String, TFormBorderStyle>{
                                                              {"bsNone", TFormBorderStyle::bsNone},
                                                              {"bsSingle", TFormBorderStyle::bsSingle},
                                                              {"bsSizeable", TFormBorderStyle::bsSizeable},
                                                              {"bsDialog", TFormBorderStyle::bsDialog},
                                                              {"bsToolWindow", TFormBorderStyle::bsToolWindow},
                                                              {"bsSizeToolWin", TFormBorderStyle::bsSizeToolWin}})},
             {"Position", Enum(&TForm::SetPosition, std::map<String, TPosition>{
                                                        {"poDesigned", TPosition::poDesigned},
                                                        {"poDefault", TPosition::poDefault},
                                                        {"poScreenCenter", TPosition::poScreenCenter},
                                                        {"poDesktopCenter", TPosition::poDesktopCenter}})},
             {"WindowState", Enum(&TForm::SetWindowState, std::map<String, TWindowState>{
                                                              {"wsNormal", TWindowState::wsNormal},
                                                              {"wsMinimized", TWindowState::wsMinimized},
                                                              {"wsMaximized", TWindowState::wsMaximized}})},
             {"ClientWidth", Set<TForm>([](TForm* f, const LayoutValue& v, LayoutContext& x) { f->SetClientWidth(LayoutInt(v, x)); })},
             {"ClientHeight", Set<TForm>([](TForm* f, const LayoutValue& v, LayoutContext& x) { f->SetClientHeight(LayoutInt(v, x)); })},
             {"OldCreateOrder", Bool(&TForm::SetOldCreateOrder)},
             {"PixelsPerInch", Set<TForm>([](TForm*, const LayoutValue& v, LayoutContext& x) {
                  // Only 96 is accepted, the resolution TFont uses between size and height;
                  // TextHeight below is checked as a number but not kept.
                  if (LayoutInt(v, x) != 96)
                      throw ELayoutError(x.layout, v.line, "the layouts are made at 96 pixels per inch");
              })},
             {"TextHeight", Set<TForm>([](TForm*, const LayoutValue& v, LayoutContext& x) { LayoutInt(v, x); })},
             {"OnActivate", Handler(&TForm::SetOnActivate)},
             {"OnClose", Handler(&TForm::SetOnClose)},
             {"OnCreate", Handler(&TForm::SetOnCreate)},
         }});
}

// The value must be the picture form, which carries a graphic class name and a file name. Failures
// from LoadFromResource come as Exception, not ELayoutError, and carry no layout line.
P PictureProperty() {
    return Set<TImage>([](TImage* image, const LayoutValue& value, LayoutContext& context) {
        if (value.kind != LayoutValue::Kind::Picture)
            throw ELayoutError(context.layout, value.line, "a picture is a picture class and an image file");
        // Loads into the image's existing TPicture, which replaces its graphic and raises the
        // picture's OnChange.
        image->Picture()->LoadFromResource(value.pictureClass, value.text);
    });
}

void RegisterGraphicControls() {
    // Unlike the base classes, each concrete control has a factory that creates it with its owner.
    RegisterLayoutClass({"TImage", "TGraphicControl", [](TComponent* owner) { return new TImage(owner); },
                         {{"AutoSize", Bool(&TImage::SetAutoSize)}, {"Picture", PictureProperty()}}});
    RegisterLayoutClass(
        {"TShape", "TGraphicControl", [](TComponent* owner) { return new TShape(owner); },
         {
             {"Shape", Enum(&TShape::SetShape, std::map<String, TShapeType>{{"stRectangle", TShapeType::stRectangle},
                                                                           {"stSquare", TShapeType::stSquare},
                                                                           {"stRoundRect", TShapeType::stRoundRect},
                                                                           {"stRoundSquare", TShapeType::stRoundSquare},
                                                                           {"stEllipse", TShapeType::stEllipse},
                                                                           {"stCircle", TShapeType::stCircle}})},
             {"Brush.Color", Set<TShape>([](TShape* s, const LayoutValue& v, LayoutContext& x) { s->Brush()->SetColor(ColorValue(v, x)); })},
             {"Pen.Color", Set<TShape>([](TShape* s, const LayoutValue& v, LayoutContext& x) { s->Pen()->SetColor(ColorValue(v, x)); })},
             {"Pen.Width", Set<TShape>([](TShape* s, const LayoutValue& v, LayoutContext& x) { s->Pen()->SetWidth(LayoutInt(v, x)); })},
         }});
    // TLabel's AutoSize is a separate entry, set through TLabel::SetAutoSize.
    RegisterLayoutClass(
        {"TLabel", "TGraphicControl", [](TComponent* owner) { return new TLabel(owner); },
         {
             {"Alignment", Enum(&TLabel::SetAlignment, std::map<String, TAlignment>{{"taLeftJustify", taLeftJustify},
                                                                                   {"taRightJustify", taRightJustify},
                                                                                   {"taCenter", taCenter}})},
             {"AutoSize", Bool(&TLabel::SetAutoSize)},
             {"Transparent", Bool(&TLabel::SetTransparent)},
         }});
}

void RegisterWindowedControls() {
    // TButton and TGroupBox are registered with no properties of their own.
    RegisterLayoutClass({"TButton", "TWinControl", [](TComponent* owner) { return new TButton(owner); }, {}});
    RegisterLayoutClass({"TGroupBox", "TWinControl", [](TComponent* owner) { return new TGroupBox(owner); }, {}});
    // Checked is the only property TCheckBox registers itself.
    RegisterLayoutClass({"TCheckBox", "TWinControl", [](TComponent* owner) { return new TCheckBox(owner); },
                         {{"Checked", Bool(&TCheckBox::SetChecked)}}});
    RegisterLayoutClass({"TEdit", "TWinControl", [](TComponent* owner) { return new TEdit(owner); },
                         {{"OnKeyPress", Handler(&TEdit::SetOnKeyPress)}}});
    // Items must be a parenthesised list of quoted texts, handed over whole to SetItems.
    RegisterLayoutClass(
        {"TComboBox", "TWinControl", [](TComponent* owner) { return new TComboBox(owner); },
         {
             {"Style", Enum(&TComboBox::SetStyle, std::map<String, TComboBoxStyle>{
                                                      {"csDropDown", TComboBoxStyle::csDropDown},
                                                      {"csSimple", TComboBoxStyle::csSimple},
                                                      {"csDropDownList", TComboBoxStyle::csDropDownList}})},
             {"ItemHeight", Int(&TComboBox::SetItemHeight)},
             {"ItemIndex", Int(&TComboBox::SetItemIndex)},
             {"Items", Set<TComboBox>([](TComboBox* c, const LayoutValue& v, LayoutContext& x) { c->SetItems(LayoutStrings(v, x)); })},
             {"OnChange", Handler(&TComboBox::SetOnChange)},
         }});
    // Each TTrackBar property calls its own setter as the layout applies it; no checks are made
    // here between Min, Max and Position.
    RegisterLayoutClass(
        {"TTrackBar", "TWinControl", [](TComponent* owner) { return new TTrackBar(owner); },
         {
             {"Min", Int(&TTrackBar::SetMin)},
             {"Max", Int(&TTrackBar::SetMax)},
             {"Position", Int(&TTrackBar::SetPosition)},
             {"Frequency", Int(&TTrackBar::SetFrequency)},
             {"PageSize", Int(&TTrackBar::SetPageSize)},
             {"LineSize", Int(&TTrackBar::SetLineSize)},
             {"SelStart", Int(&TTrackBar::SetSelStart)},
             {"SelEnd", Int(&TTrackBar::SetSelEnd)},
             {"Orientation", Enum(&TTrackBar::SetOrientation, std::map<String, TTrackBarOrientation>{
                                                                  {"trHorizontal", TTrackBarOrientation::trHorizontal},
                                                                  {"trVertical", TTrackBarOrientation::trVertical}})},
             {"TickMarks", Enum(&TTrackBar::SetTickMarks, std::map<String, TTickMark>{
                                                              {"tmBottomRight", TTickMark::tmBottomRight},
                                                              {"tmTopLeft", TTickMark::tmTopLeft},
                                                              {"tmBoth", TTickMark::tmBoth}})},
             {"TickStyle", Enum(&TTrackBar::SetTickStyle, std::map<String, TTickStyle>{{"tsNone", TTickStyle::tsNone},
                                                                                       {"tsAuto", TTickStyle::tsAuto},
                                                                                       {"tsManual", TTickStyle::tsManual}})},
             {"OnChange", Handler(&TTrackBar::SetOnChange)},
         }});
}

// TComponent is registered here with an empty parent, and TTimer is the only class in this file
// that names it.
void RegisterTimer() {
    RegisterLayoutClass({"TComponent", "", nullptr, {}});
    RegisterLayoutClass({"TTimer", "TComponent", [](TComponent* owner) { return new TTimer(owner); },
                         {
                             {"Enabled", Bool(&TTimer::SetEnabled)},
                             {"Interval", Set<TTimer>([](TTimer* t, const LayoutValue& v, LayoutContext& x) {
                                  // LayoutInt runs first, so a value that is not a number fails
                                  // with "a whole number is expected".
                                  const int interval = LayoutInt(v, x);
                                  // The check comes before the unsigned cast, which would turn -1
                                  // into the largest unsigned value.
                                  if (interval < 0)
                                      throw ELayoutError(x.layout, v.line, "an interval cannot be negative");
                                  t->SetInterval(static_cast<unsigned>(interval));
                              })},
                             {"OnTimer", Handler(&TTimer::SetOnTimer)},
                         }});
}

} // namespace

void RegisterBuiltInLayoutClasses() {
    // The flag is set before registering, so later calls return at once even if a registration
    // threw part-way.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    // RegisterControl goes first, so TControl, TWinControl and TGraphicControl exist before the
    // classes that name them as parent.
    RegisterControl();
    RegisterForm();
    RegisterGraphicControls();
    RegisterWindowedControls();
    RegisterTimer();
}

int LayoutInt(const LayoutValue& value, const LayoutContext& context) {
    if (value.kind != LayoutValue::Kind::Integer)
        throw ELayoutError(context.layout, value.line, "a whole number is expected");
    // value.integer is range-checked before narrowing, so 3000000000 is an error rather than a
    // wrapped negative int.
    if (value.integer < INT32_MIN || value.integer > INT32_MAX)
        throw ELayoutError(context.layout, value.line, "the number is out of range");
    return static_cast<int>(value.integer);
}

bool LayoutBool(const LayoutValue& value, const LayoutContext& context) {
    const String ident = LayoutIdent(value, context);
    // The match is case-sensitive: true is rejected, and a quoted "True" fails in LayoutIdent as
    // not a name.
    if (ident == "True")
        return true;
    if (ident == "False")
        return false;
    throw ELayoutError(context.layout, value.line, "True or False is expected");
}

String LayoutString(const LayoutValue& value, const LayoutContext& context) {
    // Only a quoted text is accepted; an unquoted word, for example a Caption without quotes, is
    // rejected.
    if (value.kind != LayoutValue::Kind::String)
        throw ELayoutError(context.layout, value.line, "a text in quotes is expected");
    return value.text;
}

String LayoutIdent(const LayoutValue& value, const LayoutContext& context) {
    // The Kind, not the text, tells an identifier from a string, since both keep their text in
    // value.text.
    if (value.kind != LayoutValue::Kind::Identifier)
        throw ELayoutError(context.layout, value.line, "a name is expected");
    return value.text;
}

std::vector<String> LayoutStrings(const LayoutValue& value, const LayoutContext& context) {
    // The items are returned as written and in order; an empty list gives an empty vector.
    if (value.kind != LayoutValue::Kind::StringList)
        throw ELayoutError(context.layout, value.line, "a list of texts in parentheses is expected");
    return value.items;
}
