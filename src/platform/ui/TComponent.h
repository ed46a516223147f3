#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Error.h"
#include "platform/ui/TObject.h"
#include "platform/ui/TComponentDeleter.h"

namespace pm {

class IDialogService;
class TApplication;

// A named object with an owner. The owner holds its components and destroys them, last created
// first, when it is destroyed; nothing else frees them. Names are unique among the components of
// one owner and are compared without regard to case, as everywhere in the screens.
//
// Create components with Create<T>(owner, ...) (or CreateUnowned<T>(...) for a root): the
// constructor receives the owner, the owner then takes the object, and the object's
// AfterConstruction step runs (a form's FormCreate, a data module's DataModuleCreate).
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    const std::string& Name() const { return name_; }
    // How messages name the component: its Name, or its class while it has none.
    std::string DisplayName() const { return name_.empty() ? ClassName() : name_; }
    // Throws Error when another component of the same owner already has the name.
    void SetName(std::string_view name);
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

    TComponent* Owner() const { return owner_; }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const;
    // A directly owned component by name, or nullptr.
    TComponent* FindComponent(std::string_view name) const;
    // Also among the components of owned components (frames, data modules inside a screen).
    TComponent* FindComponentDeep(std::string_view name) const;

    // Takes an object whose Owner() is this one.
    TComponent* InsertComponent(TOwnedPtr<TComponent> component);
    // Gives an owned object back to the caller, who then decides its end.
    TOwnedPtr<TComponent> RemoveComponent(TComponent* component);
    // Destroys an owned component now.
    void DestroyComponent(TComponent* component);
    // Destroys every owned component, last created first. A class whose members must outlive
    // its components calls this in its own destructor.
    void DestroyComponents();
    // Destroys this component through its owner (Throws Error when it has none).
    void Free();

    bool Destroying() const { return destroying_; }
    // The application at the root of the owner chain, or nullptr.
    TApplication* Application() const;
    // Where the message boxes of this component go: the nearest owner that provides a service
    // (an unattended task provides its own), else the application's. Throws Error when none.
    IDialogService& Dialogs() const;
    // A component that answers its own message boxes (a task run unattended) overrides this.
    virtual IDialogService* OwnDialogService() const { return nullptr; }

    // Lives as long as the component; weak references watch it.
    std::weak_ptr<const void> AliveToken() const { return alive_; }

protected:
    virtual void AfterConstruction() {}
    virtual void BeforeDestruction() {}

private:
    friend struct TComponentDeleter;
    template <class T, class... Args>
    friend T* Create(TComponent* owner, Args&&... args);
    template <class T, class... Args>
    friend TOwnedPtr<T> CreateUnowned(Args&&... args);
    friend TComponent* CreateFrom(TComponent* owner, TOwnedPtr<TComponent> made);

    void RunAfterConstruction() { AfterConstruction(); }
    void RunBeforeDestruction();
    void CheckNameFree(std::string_view name, const TComponent* except) const;

    std::string name_;
    TComponent* owner_ = nullptr;
    std::vector<TOwnedPtr<TComponent>> components_;
    std::shared_ptr<const void> alive_;
    int tag_ = 0;
    bool destroying_ = false;
};

// An object a factory built with `owner` (not null; a class created by name), inserted into it and
// given its creation step. When the creation step throws, the component is destroyed and the
// exception goes on.
TComponent* CreateFrom(TComponent* owner, TOwnedPtr<TComponent> made);

// A component of `owner` (not null), built with (owner, args...), after its creation step.
template <class T, class... Args>
T* Create(TComponent* owner, Args&&... args) {
    static_assert(std::is_base_of_v<TComponent, T>);
    TOwnedPtr<T> made(new T(owner, std::forward<Args>(args)...));
    T* raw = made.get();
    CreateFrom(owner, TOwnedPtr<TComponent>(made.release()));
    return raw;
}

// A root component (no owner) held by the caller.
template <class T, class... Args>
TOwnedPtr<T> CreateUnowned(Args&&... args) {
    static_assert(std::is_base_of_v<TComponent, T>);
    TOwnedPtr<T> made(new T(std::forward<Args>(args)...));
    made->RunAfterConstruction();
    return made;
}

// A handler bound to a method, for the event members: edCODEMP->OnExit = Method(this, &TfrX::edCODEMPExit).
template <class C, class R, class... A>
auto Method(C* self, R (C::*method)(A...)) {
    return [self, method](A... args) -> R { return (self->*method)(std::forward<A>(args)...); };
}

}  // namespace pm
