#pragma once
// What a form publishes to its layout: fields that receive the created controls, and handlers that
// events are bound to, both by name.

#include "platform/Classes.h"

#include <map>
#include <variant>

using TEventHandler = std::variant<TNotifyEvent, TKeyPressEvent, TCloseEvent>;

class TPublishedTable {
public:
    // Registers a field; the layout's control of that name is stored in it, and must be of its class.
    template <class C> void Field(const String& name, C*& member) {
        FFields[name] = [&member, name](TComponent* component) {
            auto* typed = dynamic_cast<C*>(component);
            if (!typed)
                throw Exception("Field " + name + " does not hold a " + component->ClassName());
            member = typed;
        };
    }

    // Registers a handler: a member function of the form with an event's signature.
    template <class Form, class... A> void Method(const String& name, Form* form, void (Form::*method)(A...)) {
        std::function<void(A...)> handler = Bind(form, method);
        FMethods.insert_or_assign(name, TEventHandler(std::move(handler)));
    }

    bool HasField(const String& name) const { return FFields.count(name) != 0; }
    void AssignField(const String& name, TComponent* component) const { FFields.at(name)(component); }
    const TEventHandler* FindMethod(const String& name) const {
        auto it = FMethods.find(name);
        return it == FMethods.end() ? nullptr : &it->second;
    }
    std::size_t FieldCount() const { return FFields.size(); }
    std::size_t MethodCount() const { return FMethods.size(); }

private:
    std::map<String, std::function<void(TComponent*)>> FFields;
    std::map<String, TEventHandler> FMethods;
};
