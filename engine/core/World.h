#pragma once
// The running game: every loaded scene and its objects, the clocks, the frame loop and the
// systems. One World per process in the game; tests make as many as they like.
//
// Frame order (Step):
//  1. systems poll events and devices
//  2. clocks advance: frame time = real elapsed time, capped, times the time scale
//  3. physics steps, as many as the accumulated scaled time holds: first-frame callbacks due,
//     physics-step callbacks, the simulation, trigger and collision callbacks, then routines waiting
//     for the physics step
//  4. first-frame callbacks due, frame updates
//  5. routines waiting for a frame, for seconds or for a condition; delayed calls that are due
//  6. animators advance
//  7. first-frame callbacks due, late updates
//  8. rendering
//  9. routines waiting for the end of the frame, end-of-frame hooks
// 10. deferred destruction; a requested scene load happens here
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"

namespace engine {

class RoutineScheduler;

// Where scenes and prefabs come from (the content loader implements it).
class SceneSource {
  public:
    virtual ~SceneSource() = default;
    virtual bool HasScene(std::string_view name) const = 0;
    // Builds the scene's objects inside `scene`; false (and logged) on error.
    virtual bool LoadScene(World& world, Scene& scene) = 0;
    // The folder this world's assets are read from; empty for the default one.
    virtual std::filesystem::path ContentRoot() const { return {}; }
};

// One seedable generator, so a headless run is reproducible.
class Random {
  public:
    void Seed(uint64_t seed) { engine_.seed(seed); }
    // In [min, max] for floats, [min, max) for ints, as level scripts expect.
    float Range(float min, float max);
    int Range(int min, int max);
    float Value() { return Range(0.0f, 1.0f); }

  private:
    std::mt19937_64 engine_{12345};
};

class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Objects.
    // Makes an active object at the root of the active scene (or under `parent`).
    Object* CreateObject(std::string name, Object* parent = nullptr);
    // For loaders: an object at the root of a given scene.
    Object* CreateObjectInScene(std::string name, Scene& scene);
    void Destroy(Object* object);
    void Destroy(Component* component);
    // Copies an object and its descendants with every registered field; references inside the
    // copied hierarchy point to the copies. Creation and enable run inside the call when the copy
    // is active. The copy is named like the original with "(Clone)" after it.
    Object* Instantiate(Object& original, Object* parent = nullptr);
    Object* Instantiate(Object& original, const glm::vec3& position, const glm::quat& rotation,
                        Object* parent = nullptr);
    // For loaders: a copy at the root of a given scene, switched off whatever the original's flag
    // (the loader sets it once the scene is complete).
    Object* InstantiateInactiveInScene(Object& original, Scene& scene);
    // Keeps a root object (and its descendants) alive across scene loads.
    void MakePersistent(Object* object);

    // Finding objects. By name among active objects; a name with '/' is a path from a root.
    Object* Find(std::string_view nameOrPath) const;
    Object* FindIncludingInactive(std::string_view nameOrPath) const;
    Object* FindWithTag(std::string_view tag) const;
    void FindAllWithTag(std::string_view tag, std::vector<Object*>& out) const;
    template <typename T>
    T* FindFirst(bool includeInactive = false) const;
    template <typename T>
    void FindAll(std::vector<T*>& out, bool includeInactive = false) const;
    // Objects in load order (roots before their children), for systems and tools.
    const std::vector<std::unique_ptr<Object>>& AllObjects() const { return objects_; }

    // Scenes. Loads complete at the end of the frame.
    void SetSceneSource(SceneSource* source) { sceneSource_ = source; }
    SceneSource* GetSceneSource() const { return sceneSource_; }
    bool HasScene(std::string_view name) const;
    // Where every asset this world names is looked up: its scene source's folder, else the
    // default content folder.
    std::filesystem::path ContentRoot() const;
    // False (and logged) when no scene of that name exists.
    bool LoadScene(std::string_view name, LoadMode mode = LoadMode::Replace);
    bool ReloadActiveScene();
    // Loads at once, outside the frame (start-up and tests).
    bool LoadSceneNow(std::string_view name, LoadMode mode = LoadMode::Replace);
    Scene* ActiveScene() const { return activeScene_; }
    void SetActiveScene(Scene* scene) { activeScene_ = scene; }
    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return scenes_; }
    Scene& PersistentScene() { return *persistentScene_; }
    // Where prefab templates are kept: inactive, never found, only copied.
    Scene& TemplateScene() { return *templateScene_; }
    Object& TemplateRoot() { return *templateRoot_; }
    // Every scene load that happened, by name, in order.
    const std::vector<std::string>& SceneLoadHistory() const { return sceneLoadHistory_; }
    bool IsLoadPending() const { return !pendingLoad_.empty(); }

    // Clocks and loop.
    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }
    void Step(float realDeltaSeconds);
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    Random& GetRandom() { return random_; }

    // Systems.
    template <typename S, typename... Args>
    S* AddSystem(Args&&... args);
    template <typename S>
    S* GetSystem() const;
    // Tells `system` of every component of kind T (or derived from it) as it is enabled, disabled
    // and destroyed (see System); those already enabled are reported at once. The system must
    // outlive the world's components: one added with AddSystem does.
    template <typename T>
    void WatchComponents(System& system);
    void AddEndOfFrameHook(std::function<void()> hook) { endOfFrameHooks_.push_back(std::move(hook)); }

    RoutineScheduler& Routines() { return *routines_; }

    // Called by Object and Component; not for game code.
    void OnActiveChanged(Object& object, bool wasActiveInHierarchy);
    void OnComponentEnabledChanged(Component& component);
    void OnComponentAdded(Component& component);

  private:
    friend class Object;
    friend class Component;

    enum Phase { kPhysicsPhase = 0, kUpdatePhase = 1, kLatePhase = 2 };
    struct PhaseList {
        std::vector<Component*> items;
        std::vector<Component*> pending;
        int holes = 0;
        bool iterating = false;
        bool needsSort = false;
    };

    // A component to wake, with its execution order and its place in hierarchy order.
    struct WakeEntry {
        Ref<Component> component;
        int order;
        uint32_t index;
    };
    // Lists reused by activation and deactivation, one per nesting depth since their callbacks
    // may switch other objects on or off; pooled objects then come and go without allocating.
    template <typename T>
    struct ScratchStack {
        std::deque<std::vector<T>> lists;  // a deque, so deeper lists never move shallower ones
        size_t depth = 0;
    };
    template <typename T>
    class Scratch {
      public:
        explicit Scratch(ScratchStack<T>& stack) : stack_(stack) {
            if (stack.depth == stack.lists.size()) stack.lists.emplace_back();
            list_ = &stack.lists[stack.depth++];
            list_->clear();
        }
        ~Scratch() {
            list_->clear();
            --stack_.depth;
        }
        Scratch(const Scratch&) = delete;
        Scratch& operator=(const Scratch&) = delete;
        std::vector<T>& operator*() { return *list_; }
        std::vector<T>* operator->() { return list_; }

      private:
        ScratchStack<T>& stack_;
        std::vector<T>* list_;
    };

    static bool RunsBefore(const Component* a, const Component* b);
    Object* NewObject(std::string name, Scene* scene);
    Object* CopyInactive(Object& original, Object* parent, Scene* targetScene = nullptr);
    void CollectActiveComponents(Object& root, std::vector<WakeEntry>& out);
    void WakeComponents(std::vector<WakeEntry>& components);
    void Activate(Object& root);
    void Deactivate(Object& root);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void ReportDestroyed(Component& component);
    void AddToPhase(Component& component, Phase phase);
    void RemoveFromPhase(Component& component, Phase phase);
    void MergePhase(PhaseList& list, Phase phase);
    void RunPhase(Phase phase);
    void RunDueFirstFrames();
    void RunPhysicsStep();
    void RunDelayedCalls();
    void DestroyPending();
    void FreeObject(Object* object);
    void PerformPendingLoad();
    void UnloadScene(Scene& scene, bool notifySystems = true);
    Object* FindIn(std::string_view nameOrPath, bool includeInactive) const;
    void SortSystems();
    void Watch(const TypeInfo& kind, System& system);
    // The systems watching a component's kind; resolved once per concrete type.
    const std::vector<System*>& WatchersOf(const Component& component);

    Time time_;
    Random random_;
    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    Scene* persistentScene_ = nullptr;
    Scene* templateScene_ = nullptr;
    Object* templateRoot_ = nullptr;
    SceneSource* sceneSource_ = nullptr;
    std::vector<std::string> sceneLoadHistory_;
    std::string pendingLoad_;
    LoadMode pendingMode_ = LoadMode::Replace;

    PhaseList phases_[3];
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<Component>> startScratch_;
    ScratchStack<Object*> objectScratch_;
    ScratchStack<WakeEntry> wakeScratch_;
    std::vector<Object*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    uint64_t nextSequence_ = 1;

    struct DelayedCall {
        Ref<Component> target;
        NameId method;
        double due;
        float repeat;  // < 0: once
        uint64_t frameQueued;
    };
    std::vector<DelayedCall> delayedCalls_;
    std::vector<DelayedCall> delayedScratch_;

    std::unique_ptr<RoutineScheduler> routines_;
    std::vector<std::pair<std::type_index, std::unique_ptr<System>>> systems_;
    std::vector<std::function<void()>> endOfFrameHooks_;
    std::vector<std::pair<const TypeInfo*, System*>> watches_;
    std::unordered_map<const TypeInfo*, std::vector<System*>> watchersByType_;
    bool quitRequested_ = false;
    bool stepping_ = false;  // inside Step: the frame loop is not re-entrant
    int targetFrameRate_ = 60;
};

template <typename T>
T* World::FindFirst(bool includeInactive) const {
    for (const auto& object : objects_) {
        if (object->destroyed_ || object->scene_ == templateScene_) continue;
        if (!includeInactive && !object->activeInHierarchy_) continue;
        if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <typename T>
void World::FindAll(std::vector<T*>& out, bool includeInactive) const {
    for (const auto& object : objects_) {
        if (object->destroyed_ || object->scene_ == templateScene_) continue;
        if (!includeInactive && !object->activeInHierarchy_) continue;
        object->GetComponents<T>(out);
    }
}

template <typename S, typename... Args>
S* World::AddSystem(Args&&... args) {
    auto system = std::make_unique<S>(std::forward<Args>(args)...);
    S* raw = system.get();
    systems_.emplace_back(typeid(S), std::move(system));
    SortSystems();
    return raw;
}

template <typename T>
void World::WatchComponents(System& system) {
    Watch(TypeRegistry::Ensure<T>(), system);
}

template <typename S>
S* World::GetSystem() const {
    for (const auto& [type, system] : systems_) {
        if (type == typeid(S)) return static_cast<S*>(system.get());
    }
    return nullptr;
}

}  // namespace engine
