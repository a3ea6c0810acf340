#pragma once
// The base of the services layer's single-instance components: one live instance per type, kept
// across scene loads. A second one, coming with a scene that also has it, removes its own object.
//
//   class OrbelSocial : public OrbelSingleton<OrbelSocial> {
//       ENGINE_COMPONENT(OrbelSocial, OrbelSingleton<OrbelSocial>)
//   };
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace game {

template <typename T>
class OrbelSingleton : public engine::Component {
  public:
    using BaseComponent = engine::Component;
    static constexpr const char* kTypeName = "OrbelSingleton";

    // The live instance; else one found in the loaded scenes; else a new object named after the type.
    static T* Instance(engine::World& world) {
        if (T* live = instance_.Get()) return live;
        if (T* found = world.FindFirst<T>(true)) {
            instance_ = found;
            return found;
        }
        engine::Object* object = world.CreateObject(T::kTypeName);
        return object->AddComponent<T>();
    }
    // The instance if one is alive, without making one.
    static T* Current() { return instance_.Get(); }

    bool IsValidSingleton() const { return instance_.Get() == this; }

    void OnCreate() override {
        T* live = instance_.Get();
        if (live && live != this) {
            engine::LogWarning("[OrbelSingleton] {} was a duplicate singleton!", T::kTypeName);
            GetWorld().Destroy(&GetObject());
            return;
        }
        instance_ = static_cast<T*>(this);
        GetWorld().MakePersistent(&GetObject());
        OnSingletonCreate();
    }

  protected:
    // Creation work of the one instance; a duplicate never gets here.
    virtual void OnSingletonCreate() {}

  private:
    static inline engine::Ref<T> instance_;
};

}  // namespace game
