/*
 * Builds the ownership tree. A component joins its owner's list when it is constructed and leaves
 * that list when it is destroyed. A component being destroyed first marks itself Destroying and
 * then frees what it owns, the last added first.
 */
#include "platform/Classes.h"

#include <algorithm>

TComponent::TComponent(TComponent* Owner) : FOwner(Owner) {
    if (FOwner)
        FOwner->InsertComponent(this);
}

TComponent::~TComponent() {
    FState |= static_cast<int>(TComponentStateFlag::Destroying);
    DestroyComponents();
    if (FOwner)
        FOwner->RemoveComponent(this);
}

void TComponent::DestroyComponents() {
    while (!FComponents.empty()) {
        TComponent* last = FComponents.back();
        FComponents.pop_back();
        // Nulling the child's owner before deleting it stops its destructor from calling
        // RemoveComponent on a list it has already left.
        last->FOwner = nullptr;
        delete last;
    }
}

void TComponent::InsertComponent(TComponent* component) {
    FComponents.push_back(component);
    Notification(component, TOperation::opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
    auto it = std::find(FComponents.begin(), FComponents.end(), component);
    if (it == FComponents.end())
        return;
    FComponents.erase(it);
    Notification(component, TOperation::opRemove);
}

TComponent* TComponent::FindComponent(const String& name) const {
    for (TComponent* component : FComponents)
        if (component->Name() == name)
            return component;
    return nullptr;
}

void TComponent::SetLoading(bool value) {
    if (value)
        FState |= static_cast<int>(TComponentStateFlag::Loading);
    else
        FState &= ~static_cast<int>(TComponentStateFlag::Loading);
}

void TComponent::BeginDestroy() {
    FState |= static_cast<int>(TComponentStateFlag::Destroying);
    // The mark is set before recursing, so every owned component at every depth reports
    // Destroying.
    for (TComponent* component : FComponents)
        component->BeginDestroy();
}
