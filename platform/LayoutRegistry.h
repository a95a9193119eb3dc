#pragma once
// The classes a layout may name, and the properties each class takes, for the layout reader.
//
// The layer registers its own controls; a unit of the program registers its own control classes the
// same way (a class that a layout names must be registered before the layout is read). A property is
// looked up in the class's own table, then in its parent class's, up to TComponent.

#include "platform/Classes.h"
#include "platform/LayoutText.h"
#include "platform/PublishedTable.h"

#include <functional>
#include <map>

struct LayoutContext {
    String layout;
    const TPublishedTable* table = nullptr;
};

using LayoutPropertySetter = std::function<void(TComponent* component, const LayoutValue& value, LayoutContext& context)>;

struct LayoutClass {
    String name;
    String parent; // empty for the root of the chain
    std::function<TComponent*(TComponent* owner)> create; // null for abstract classes
    std::map<String, LayoutPropertySetter> properties;
};

void RegisterLayoutClass(LayoutClass layoutClass);
const LayoutClass* FindLayoutClass(const String& name);
// The setter for a property of a class or one of its ancestors; null when none has it.
const LayoutPropertySetter* FindLayoutProperty(const String& className, const String& property);

// Reading values; each raises ELayoutError naming the layout and the value's line when the value has
// the wrong form.
int LayoutInt(const LayoutValue& value, const LayoutContext& context);
bool LayoutBool(const LayoutValue& value, const LayoutContext& context);
String LayoutString(const LayoutValue& value, const LayoutContext& context);
String LayoutIdent(const LayoutValue& value, const LayoutContext& context);
std::vector<String> LayoutStrings(const LayoutValue& value, const LayoutContext& context);
template <class E> E LayoutEnum(const LayoutValue& value, const LayoutContext& context, const std::map<String, E>& names) {
    const String ident = LayoutIdent(value, context);
    auto it = names.find(ident);
    if (it == names.end())
        throw ELayoutError(context.layout, value.line, "'" + ident + "' is not a valid value here");
    return it->second;
}
// The handler a value names, as the event type E; an unknown handler or one of another signature is
// an error.
template <class E> E LayoutHandler(const LayoutValue& value, const LayoutContext& context) {
    const String name = LayoutIdent(value, context);
    const TEventHandler* handler = context.table ? context.table->FindMethod(name) : nullptr;
    if (!handler)
        throw ELayoutError(context.layout, value.line, "the window has no handler " + name);
    const E* typed = std::get_if<E>(handler);
    if (!typed)
        throw ELayoutError(context.layout, value.line, "handler " + name + " does not fit this event");
    return *typed;
}

template <class C> C* LayoutTarget(TComponent* component) { return static_cast<C*>(component); }
