#pragma once
// Components and ownership: an owner frees the components it owns, the last created first.
//
// `ComponentState` tells whether a component is being loaded from its layout or destroyed; the layer
// fires no events in either state.

#include "platform/Events.h"
#include "platform/SysUtils.h"

#include <vector>

class TObject {
public:
    virtual ~TObject() = default;
    // The class's name as the layouts spell it ("TLabel"); the program's forms override it.
    virtual String ClassName() const { return "TObject"; }
};

enum class TComponentStateFlag { Loading = 1, Destroying = 2 };
enum class TOperation { opInsert, opRemove };

class TComponent : public TObject {
public:
    explicit TComponent(TComponent* Owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    String ClassName() const override { return "TComponent"; }

    const String& Name() const { return FName; }
    void SetName(const String& value) { FName = value; }
    TComponent* Owner() const { return FOwner; }

    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* Components(int index) const { return FComponents.at(static_cast<std::size_t>(index)); }
    TComponent* FindComponent(const String& name) const;

    bool Loading() const { return FState & static_cast<int>(TComponentStateFlag::Loading); }
    bool Destroying() const { return FState & static_cast<int>(TComponentStateFlag::Destroying); }
    void SetLoading(bool value);
    // Marks this component and everything it owns as being destroyed, before any destructor body runs
    // that could otherwise see events fire into half-destroyed objects.
    void BeginDestroy();

    // Called by the layout reader once every component of the layout exists and has its properties.
    virtual void Loaded() {}

protected:
    // Tells the owner that a component joined it or is leaving it (being destroyed by someone else), so
    // that it can drop any reference it keeps to it.
    virtual void Notification(TComponent* component, TOperation operation) {
        (void)component;
        (void)operation;
    }
    // Frees the owned components now (the last created first); the derived destructors of forms call
    // it through the inherited destructor chain.
    void DestroyComponents();

private:
    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);

    TComponent* FOwner = nullptr;
    String FName;
    std::vector<TComponent*> FComponents;
    int FState = 0;
};
