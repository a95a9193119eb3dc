/*
 * Turns a layout text into a live form. LoadFormLayoutText parses the text into a tree and checks
 * the root's class against the form. Build then walks each object's entries in written order: it
 * applies properties through setters found along the registered class chain, and it creates
 * children through CreateChild. Every component made is collected, so that once the whole tree
 * exists loading is switched off for all of them before any Loaded call, then the form gets Loaded
 * and its tab chain. The class table is a function-local static map, filled by RegisterLayoutClass
 * and read by the lookups.
 */
#include "platform/LayoutLoader.h"
#include "platform/LayoutRegistry.h"
#include "platform/Resources.h"
#include "platform/TForm.h"

#include <algorithm>
#include <cctype>

namespace {

// Constructed on the first call, so a registration works whatever the order in which other units
// run it.
std::map<String, LayoutClass>& Classes() {
    static std::map<String, LayoutClass> classes;
    return classes;
}

void ApplyProperty(TComponent* component, const String& className, const LayoutProperty& property,
                   LayoutContext& context) {
    // The setter may come from an ancestor class; when no class along the chain has the property,
    // the error names the property's line.
    const LayoutPropertySetter* setter = FindLayoutProperty(className, property.name);
    if (!setter)
        throw ELayoutError(context.layout, property.line, className + " has no property " + property.name);
    try {
        (*setter)(component, property.value, context);
    } catch (const ELayoutError&) {
        // An ELayoutError from a setter, for instance from LayoutInt, already names its value's
        // line and passes unchanged; any other Exception is rewrapped with the property's line.
        throw;
    } catch (const Exception& error) {
        throw ELayoutError(context.layout, property.line, error.Message());
    }
}

void Build(TComponent* component, const LayoutObject& object, TForm* form, LayoutContext& context,
           std::vector<TComponent*>& created);

void CreateChild(TComponent* parent, const LayoutObject& object, TForm* form, LayoutContext& context,
                 std::vector<TComponent*>& created) {
    // The checks run in this order: the class is registered and concrete, the published table has
    // the field, and the form has no component of that name yet; only then is anything created.
    const LayoutClass* layoutClass = FindLayoutClass(object.className);
    if (!layoutClass || !layoutClass->create)
        throw ELayoutError(context.layout, object.line, "unknown class " + object.className);
    if (!context.table->HasField(object.name))
        throw ELayoutError(context.layout, object.line, "the window has no field " + object.name);
    if (form->FindComponent(object.name))
        throw ELayoutError(context.layout, object.line, "a control named " + object.name + " exists already");
    // The owner is always the form, whatever the object's place in the tree; the tree parent
    // matters only for controls.
    TComponent* component = layoutClass->create(form);
    component->SetName(object.name);
    component->SetLoading(true);
    // Recorded at once, in creation order with parents before their children, so
    // LoadFormLayoutText can end loading and call Loaded for it.
    created.push_back(component);
    // Only TControl descendants get a parent, and it must be windowed; a non-visual component may
    // sit under any object.
    if (auto* control = dynamic_cast<TControl*>(component)) {
        auto* windowed = dynamic_cast<TWinControl*>(parent);
        if (!windowed)
            throw ELayoutError(context.layout, object.line, object.name + " cannot lie on " + parent->Name());
        control->SetParent(windowed);
    }
    try {
        // The form's field is bound before the child's own properties and children are applied.
        context.table->AssignField(object.name, component);
    } catch (const Exception& error) {
        throw ELayoutError(context.layout, object.line, error.Message());
    }
    Build(component, object, form, context, created);
}

void Build(TComponent* component, const LayoutObject& object, TForm* form, LayoutContext& context,
           std::vector<TComponent*>& created) {
    // Entries interleave properties and children as written, so a property placed after a child is
    // applied after that child exists.
    for (const LayoutEntry& entry : object.order) {
        if (entry.kind == LayoutEntry::Kind::Property)
            // The window itself takes the properties of TForm; its own class adds only fields and handlers.
            ApplyProperty(component, component == form ? String("TForm") : object.className,
                          object.properties[entry.index], context);
        else
            CreateChild(component, object.children[entry.index], form, context, created);
    }
}

// Goes byte by byte through unsigned char, so toupper never sees a negative value; "TfrmMain"
// becomes "TFRMMAIN".
String UpperCase(String text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

} // namespace

void RegisterLayoutClass(LayoutClass layoutClass) {
    String name = layoutClass.name;
    // A second registration under the same name replaces the first.
    Classes()[name] = std::move(layoutClass);
}

void RegisterBuiltInLayoutClasses();

const LayoutClass* FindLayoutClass(const String& name) {
    // Runs before each search, so lookups see the built-in classes.
    RegisterBuiltInLayoutClasses();
    auto it = Classes().find(name);
    return it == Classes().end() ? nullptr : &it->second;
}

const LayoutPropertySetter* FindLayoutProperty(const String& className, const String& property) {
    // Walks the class, then its parent, and so on; it stops at an empty parent or at a parent name
    // that is not registered. The first class that has the property wins, so a subclass overrides
    // an ancestor's setter.
    for (const LayoutClass* c = FindLayoutClass(className); c; c = c->parent.empty() ? nullptr : FindLayoutClass(c->parent)) {
        auto it = c->properties.find(property);
        if (it != c->properties.end())
            return &it->second;
    }
    return nullptr;
}

void LoadFormLayoutText(TForm* form, const TPublishedTable& table, const String& layoutName, const String& text) {
    const LayoutObject root = ParseLayout(layoutName, text);
    LayoutContext context{layoutName, &table};
    // The root's class must equal the form's class name exactly.
    if (root.className != form->ClassName())
        throw ELayoutError(layoutName, root.line, "the layout is for " + root.className + ", not " + form->ClassName());
    form->SetName(root.name);
    std::vector<TComponent*> created;
    form->SetLoading(true);
    try {
        Build(form, root, form, context, created);
    } catch (...) {
        form->SetLoading(false);
        throw;
    }
    // Loading is cleared for every component and for the form before any Loaded runs, so each
    // Loaded sees the whole window out of loading.
    for (TComponent* component : created)
        component->SetLoading(false);
    form->SetLoading(false);
    for (TComponent* component : created)
        component->Loaded();
    form->Loaded();
    form->UpdateTabChain();
}

void LoadFormLayout(TForm* form, const TPublishedTable& table) {
    // The capitalised class name is both the resource name and the layout name shown in errors.
    const String name = UpperCase(form->ClassName());
    LoadFormLayoutText(form, table, name, ResourceBytes(RT_RCDATA, name.c_str()));
}
