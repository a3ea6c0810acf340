/*
 * Runs the object world: it creates, wakes, updates, copies, finds and destroys objects with their
 * components, and swaps scenes. Step drives one frame, from physics steps through update,
 * animation and rendering to the queued destruction and the queued scene load. Waking and enabling
 * a component put it in the phase lists that RunPhase walks, and disabling takes it out again.
 * Callbacks may switch off, destroy or add things at nearly any point, so the code relies on
 * queues, handles and repeated checks of the destroyed, live and active flags.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/ContentRoot.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

// Ties in execution order fall back to the sequence number, which differs for each component
// added, so no two compare equal. Order -5 with sequence 9 runs before order 0 with sequence 4.
bool World::RunsBefore(const Component* a, const Component* b) {
    int oa = a->Type().executionOrder;
    int ob = b->Type().executionOrder;
    return oa != ob ? oa < ob : a->sequence_ < b->sequence_;
}

namespace {

// Pre-order list of an object and its descendants.
void CollectSubtree(Object& root, std::vector<Object*>& out) {
    out.push_back(&root);
    for (Object* child : root.Children()) CollectSubtree(*child, out);
}

}  // namespace

// Swapped bounds are put right. The draw itself stays below 1, but narrowing the result to float
// can round it up to max.
float Random::Range(float min, float max) {
    if (max < min) std::swap(min, max);
    std::uniform_real_distribution<double> d(0.0, 1.0);
    return static_cast<float>(min + (max - min) * d(engine_));
}

// The upper bound is left out: (0, 3) gives 0, 1 or 2. An empty or reversed range returns min,
// since the distribution needs its lower bound not to exceed its upper one.
int Random::Range(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<int> d(min, max - 1);
    return d(engine_);
}

World::World() : routines_(std::make_unique<RoutineScheduler>(*this)) {
    scenes_.push_back(std::make_unique<Scene>("Persistent"));
    persistentScene_ = scenes_.back().get();
    // The persistent and template flags are what keep these two scenes when LoadSceneNow replaces
    // the others; the untitled scene below has neither and goes like any loaded one.
    persistentScene_->persistent_ = true;
    persistentScene_->loaded_ = true;

    scenes_.push_back(std::make_unique<Scene>("Templates"));
    templateScene_ = scenes_.back().get();
    templateScene_->templates_ = true;
    templateRoot_ = NewObject("Templates", templateScene_);

    // Until a scene is loaded, objects go to an empty one, so tests can build worlds by hand.
    scenes_.push_back(std::make_unique<Scene>("Untitled"));
    activeScene_ = scenes_.back().get();
    activeScene_->loaded_ = true;
}

World::~World() {
    // Destroy everything with its callbacks, so components can let go of what they hold.
    for (const auto& object : objects_) {
        // Only the tops of hierarchies are passed on, because Destroy marks everything below them.
        // It only queues, so the list being walked does not change.
        if (!object->parent_ && !object->destroyed_) Destroy(object.get());
    }
    DestroyPending();
    // The order matters: routines end first, then the objects go, and systems go last so that they
    // outlive the components they watched.
    routines_.reset();
    objects_.clear();
    systems_.clear();
}

// Lists the object as a root of the scene even if it is about to get a parent; the caller then has
// to move it. The world index is its place in the object list, renumbered whenever DestroyPending
// removes objects.
Object* World::NewObject(std::string name, Scene* scene) {
    objects_.push_back(std::make_unique<Object>(*this, std::move(name)));
    Object* object = objects_.back().get();
    object->worldIndex_ = objects_.size() - 1;
    object->scene_ = scene;
    scene->roots_.push_back(object);
    return object;
}

Object* World::CreateObject(std::string name, Object* parent) {
    Object* object = NewObject(std::move(name), parent ? parent->scene_ : activeScene_);
    if (parent) object->SetParent(parent, false);
    // Activity is worked out last, once the parent is set.
    object->RefreshActiveInHierarchy();
    return object;
}

// For a given scene instead of the active one; the object stays a root there.
Object* World::CreateObjectInScene(std::string name, Scene& scene) {
    Object* object = NewObject(std::move(name), &scene);
    object->RefreshActiveInHierarchy();
    return object;
}

// A system may start watching late: components of this kind that are already live are reported to
// it at once. The cached lists are dropped because they were built without this watch.
void World::Watch(const TypeInfo& kind, System& system) {
    watches_.emplace_back(&kind, &system);
    watchersByType_.clear();
    for (const auto& object : objects_) {
        for (const auto& c : object->components_) {
            if (c->live_ && !c->destroyed_ && c->Type().IsA(kind)) system.ComponentEnabled(*c);
        }
    }
}

// Finds the systems for a component's type once and caches the list, even an empty one, until the
// next Watch. A system watching both a base and a derived type is listed once, so it hears of each
// event once.
const std::vector<System*>& World::WatchersOf(const Component& component) {
    static const std::vector<System*> kNone;
    if (watches_.empty()) return kNone;
    const TypeInfo* type = &component.Type();
    auto found = watchersByType_.find(type);
    if (found != watchersByType_.end()) return found->second;
    std::vector<System*>& watchers = watchersByType_[type];
    for (const auto& [kind, system] : watches_) {
        if (type->IsA(*kind) && std::find(watchers.begin(), watchers.end(), system) == watchers.end())
            watchers.push_back(system);
    }
    return watchers;
}

// Lower priority goes first in each loop over the systems. The stable sort keeps systems of equal
// priority in the order they had.
void World::SortSystems() {
    std::stable_sort(systems_.begin(), systems_.end(), [](const auto& a, const auto& b) {
        return a.second->Priority() < b.second->Priority();
    });
}

// ---- activation -------------------------------------------------------------------------------

void World::OnComponentAdded(Component& component) {
    // Numbered even when the object is inactive, so ties in execution order follow the order of
    // adding, not of waking.
    component.sequence_ = nextSequence_++;
    Object& object = component.GetObject();
    // Added to an object on its way out: it goes with the object and is never called.
    if (object.destroyed_) {
        component.destroyed_ = true;
        return;
    }
    // On an inactive object nothing is called yet; WakeComponents makes up for it when the object
    // becomes active.
    if (!object.activeInHierarchy_) return;
    // Set before the callback, so that an activation triggered from inside OnCreate does not call
    // it a second time.
    component.created_ = true;
    component.OnCreate();
    // OnCreate may have disabled or destroyed the component or switched its object off, so the
    // state is read again.
    if (component.enabled_ && !component.destroyed_ && object.activeInHierarchy_) EnableComponent(component);
}

void World::OnActiveChanged(Object& object, bool wasActiveInHierarchy) {
    if (object.activeInHierarchy_ == wasActiveInHierarchy) return;
    if (object.activeInHierarchy_) {
        Activate(object);
    } else {
        Deactivate(object);
    }
}

void World::CollectActiveComponents(Object& root, std::vector<WakeEntry>& out) {
    Scratch<Object*> subtree(objectScratch_);
    CollectSubtree(root, *subtree);
    for (Object* object : *subtree) {
        if (!object->activeInHierarchy_) continue;
        for (const auto& c : object->components_) {
            // The index is the place in the list, so it runs on when several roots are collected
            // into one list: if the first root gives entries 0 to 2, the next starts at 3. Handles
            // are stored because callbacks may destroy components before their turn.
            if (!c->destroyed_)
                out.push_back(
                    {Ref<Component>(c.get()), c->Type().executionOrder, static_cast<uint32_t>(out.size())});
        }
    }
}

void World::WakeComponents(std::vector<WakeEntry>& components) {
    // Execution order first, hierarchy order within it (std::sort on both keys: stable_sort
    // would allocate a buffer on every activation).
    std::sort(components.begin(), components.end(), [](const WakeEntry& a, const WakeEntry& b) {
        return a.order != b.order ? a.order < b.order : a.index < b.index;
    });
    for (const WakeEntry& entry : components) {
        Component* c = entry.component.Get();
        // Earlier callbacks may have switched things off or destroyed them.
        if (!c || c->destroyed_ || !c->object_->activeInHierarchy_) continue;
        // Creation happens once in a component's life, enabling on each wake. Both are done for
        // one component before the next is looked at, so a component may be enabled while a later
        // one has not been created.
        if (!c->created_) {
            c->created_ = true;
            c->OnCreate();
        }
        if (c->enabled_ && !c->live_ && !c->destroyed_ && c->object_->activeInHierarchy_) EnableComponent(*c);
    }
}

void World::Activate(Object& root) {
    Scratch<WakeEntry> components(wakeScratch_);
    CollectActiveComponents(root, *components);
    WakeComponents(*components);
}

// The active flags have already changed when this runs. Raw pointers are enough for the walk, as
// objects are freed only in DestroyPending.
void World::Deactivate(Object& root) {
    Scratch<Object*> subtree(objectScratch_);
    CollectSubtree(root, *subtree);
    for (Object* object : *subtree) {
        if (object->activeInHierarchy_) continue;  // a child moved elsewhere meanwhile
        for (const auto& c : object->components_) {
            // Routines are stopped here for each component, live or not, because DisableComponent
            // does not stop them itself.
            routines_->StopAllOf(*c);
            if (c->live_) DisableComponent(*c);
        }
    }
}

void World::OnComponentEnabledChanged(Component& component) {
    if (component.enabled_) {
        // Enabling before creation, or on an inactive object, only leaves the flag set;
        // WakeComponents reads it later.
        if (component.created_ && component.object_->activeInHierarchy_ && !component.live_)
            EnableComponent(component);
    } else {
        DisableComponent(component);
    }
}

void World::EnableComponent(Component& component) {
    // Set first, so that a system or OnEnable can switch the component off again and
    // DisableComponent will act on it. That is also why the flag is read again after each call
    // below.
    component.live_ = true;
    // Systems first, so the component's own OnEnable finds itself in them.
    for (System* system : WatchersOf(component)) {
        system->ComponentEnabled(component);
        if (!component.live_) return;  // a system switched it off again
    }
    component.OnEnable();
    // A component that was switched off or destroyed in its own OnEnable must not enter the phase
    // lists.
    if (!component.live_ || component.destroyed_) return;
    const TypeInfo& type = component.Type();
    // The flags tell whether the type overrides the callback, so the lists hold no components with
    // nothing to run.
    if (type.hasPhysicsStep) AddToPhase(component, kPhysicsPhase);
    if (type.hasUpdate) AddToPhase(component, kUpdatePhase);
    if (type.hasLateUpdate) AddToPhase(component, kLatePhase);
    // The first frame comes once, not on each enabling. The queued flag stops a second entry when
    // a component is switched off and on before its turn. Types without the callback count as
    // started at once, since RunPhase skips whatever has not started.
    if (!component.started_ && !component.startQueued_) {
        if (type.hasFirstFrame) {
            component.startQueued_ = true;
            startQueue_.emplace_back(&component);
        } else {
            component.started_ = true;
        }
    }
}

// Enabling in reverse: out of the phase lists first, then the component's own OnDisable, then the
// systems. The live flag is cleared before any of it, so a nested call returns at once.
void World::DisableComponent(Component& component) {
    if (!component.live_) return;
    component.live_ = false;
    for (int phase = 0; phase < 3; ++phase) RemoveFromPhase(component, static_cast<Phase>(phase));
    component.OnDisable();
    for (System* system : WatchersOf(component)) system->ComponentDisabled(component);
}

// Reported even for components that were never created or enabled, so a system may hear of one it
// was not told of before.
void World::ReportDestroyed(Component& component) {
    for (System* system : WatchersOf(component)) system->ComponentDestroyed(component);
}

// ---- phase lists --------------------------------------------------------------------------------

void World::AddToPhase(Component& component, Phase phase) {
    PhaseList& list = phases_[phase];
    int& index = component.phaseIndex_[phase];
    // The index doubles as a state: -1 is in no list, -2 waits in the pending list, and 0 or more
    // is the place in the items.
    if (index != -1) return;
    // The items must not grow while RunPhase walks them. The newcomer waits, and first runs the
    // next time this phase does.
    if (list.iterating) {
        list.pending.push_back(&component);
        index = -2;
        return;
    }
    // Sorted once before the phase runs, not on every add: a scene load adds thousands.
    if (!list.items.empty() && list.items.back() && RunsBefore(&component, list.items.back()))
        list.needsSort = true;
    list.items.push_back(&component);
    index = static_cast<int>(list.items.size()) - 1;
}

void World::RemoveFromPhase(Component& component, Phase phase) {
    PhaseList& list = phases_[phase];
    int& index = component.phaseIndex_[phase];
    if (index >= 0) {
        // Leaves a hole instead of closing the gap, so other components' indexes and a walk in
        // progress stay right. Removing B from A, B, C gives A, null, C with C still at 2;
        // MergePhase later moves it to 1.
        list.items[static_cast<size_t>(index)] = nullptr;
        ++list.holes;
    } else if (index == -2) {
        std::erase(list.pending, &component);
    }
    index = -1;
}

void World::MergePhase(PhaseList& list, Phase phase) {
    if (list.holes == 0 && list.pending.empty() && !list.needsSort) return;
    // Holes go first, because the comparison with the last item below needs a real component
    // there.
    if (list.holes > 0) std::erase(list.items, nullptr);
    for (Component* c : list.pending) {
        if (!list.items.empty() && RunsBefore(c, list.items.back())) list.needsSort = true;
        list.items.push_back(c);
    }
    list.pending.clear();
    if (list.needsSort) std::sort(list.items.begin(), list.items.end(), RunsBefore);
    // Erasing, appending and sorting all move items, so each index is written anew; this also
    // replaces the -2 of those that were pending.
    for (size_t i = 0; i < list.items.size(); ++i) {
        ENGINE_ASSERT(list.items[i]->live_, "a disabled component was left in a phase list");
        list.items[i]->phaseIndex_[phase] = static_cast<int>(i);
    }
    list.holes = 0;
    list.needsSort = false;
}

// Runs in rounds. After 64 of them whatever is still queued waits for the next call, so callbacks
// that keep enabling new components cannot hang the frame.
void World::RunDueFirstFrames() {
    // First-frame callbacks may enable more components; those run in this same pass.
    for (int guard = 0; guard < 64 && !startQueue_.empty(); ++guard) {
        startScratch_.clear();
        // Swapping empties the queue, so entries added by the callbacks land in the next round and
        // not in the list being walked.
        startScratch_.swap(startQueue_);
        // RunsBefore is a total order, so std::sort (which does not allocate) is enough.
        std::sort(startScratch_.begin(), startScratch_.end(),
                  [](const Ref<Component>& a, const Ref<Component>& b) {
                      Component* ca = a.Get();
                      Component* cb = b.Get();
                      // Handles whose component is gone sort to the end, which keeps the
                      // comparison consistent for std::sort.
                      if (!ca || !cb) return ca != nullptr && cb == nullptr;
                      return RunsBefore(ca, cb);
                  });
        for (const Ref<Component>& ref : startScratch_) {
            Component* c = ref.Get();
            if (!c) continue;
            // Cleared even if the component is off by now, so that its next enabling queues it
            // again.
            c->startQueued_ = false;
            if (c->started_ || !c->live_ || c->destroyed_) continue;
            c->started_ = true;
            c->OnFirstFrame();
        }
    }
    startScratch_.clear();
}

void World::RunPhase(Phase phase) {
    // First frames come before the merge, so components enabled by them still take part in this
    // phase.
    RunDueFirstFrames();
    PhaseList& list = phases_[phase];
    ENGINE_ASSERT(!list.iterating, "a phase was run from inside itself");
    MergePhase(list, phase);
    list.iterating = true;
    // The count holds for the whole walk: additions go to the pending list and removals only leave
    // holes.
    size_t count = list.items.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list.items[i];
        // Destroyed components stay in the list until DestroyPending and are passed over here.
        if (!c || !c->started_ || c->destroyed_) continue;
        switch (phase) {
            case kPhysicsPhase:
                c->OnPhysicsStep();
                break;
            case kUpdatePhase:
                c->OnUpdate();
                break;
            case kLatePhase:
                c->OnLateUpdate();
                break;
        }
    }
    list.iterating = false;
    MergePhase(list, phase);
}

// ---- the frame ----------------------------------------------------------------------------------

void World::RunPhysicsStep() {
    // The physics clock moves on before the callbacks, so they see the time at the end of the
    // step. Each system finishes one stage before any system begins the next, and the in-step flag
    // also covers the routines resumed at the end.
    time_.physicsTime_ += time_.fixedDeltaTime_;
    time_.inPhysicsStep_ = true;
    for (auto& [type, system] : systems_) system->BeforePhysicsStep();
    RunPhase(kPhysicsPhase);
    for (auto& [type, system] : systems_) system->SimulatePhysics(time_.fixedDeltaTime_);
    for (auto& [type, system] : systems_) system->AfterPhysicsStep();
    routines_->ResumePhysicsStepWaits();
    time_.inPhysicsStep_ = false;
}

void World::RunDelayedCalls() {
    bool cancelled = false;
    // By index: calls may schedule or cancel others while this runs.
    for (size_t i = 0; i < delayedCalls_.size(); ++i) {
        // Copied, because the call below may schedule another one and move the list's storage.
        DelayedCall call = delayedCalls_[i];
        Component* c = call.target.Get();
        // A component destroyed earlier in this frame is still in memory but gets no more calls.
        if (!c || c->destroyed_) {
            // Finished entries are only marked by an empty handle and erased after the loop, so
            // indexes stay valid during it.
            delayedCalls_[i].target.Reset();
            cancelled = true;
            continue;
        }
        // A call queued in this frame waits for a later one even with no delay. Without this, a
        // call that queues itself again would be reached by this same loop without end.
        if (call.frameQueued >= time_.frameCount_ || time_.gameTime_ < call.due) continue;
        // A negative repeat means once. The next due time counts from the last due time and not
        // from now, so lateness does not add up: due at 1.0 with repeat 0.5 and run at 1.02, it is
        // next due at 1.5. A call far behind catches up by one run per frame, and the small
        // minimum keeps the due time moving when repeat is zero.
        if (call.repeat >= 0.0f) {
            delayedCalls_[i].due += std::max(call.repeat, 1e-4f);
            delayedCalls_[i].frameQueued = time_.frameCount_;
        } else {
            delayedCalls_[i].target.Reset();
            cancelled = true;
        }
        // A name the type does not answer is passed over in silence.
        if (const MessageInfo* info = c->Type().FindMessage(call.method)) info->call(*c, MessageArg());
    }
    if (cancelled) std::erase_if(delayedCalls_, [](const DelayedCall& d) { return !d.target; });
}

void World::Step(float realDeltaSeconds) {
    ENGINE_ASSERT(!stepping_, "World::Step was called from inside a frame");
    stepping_ = true;
    for (auto& [type, system] : systems_) system->PollEvents();

    // A negative delta counts as zero. Real time takes the full elapsed time, while the frame's
    // deltas are capped: with a cap of 0.1, a stall of 2 seconds moves real time by 2 and unscaled
    // delta time by 0.1. The cap also limits how many physics steps one frame has to catch up on.
    float elapsed = std::max(0.0f, realDeltaSeconds);
    time_.realTime_ += elapsed;
    time_.unscaledDeltaTime_ = std::min(elapsed, time_.maximumDeltaTime_);
    time_.deltaTime_ = time_.unscaledDeltaTime_ * time_.timeScale_;
    time_.gameTime_ += time_.deltaTime_;
    ++time_.frameCount_;

    // A hair of tolerance, so that frames exactly one step long always run exactly one step.
    time_.physicsAccumulator_ += time_.deltaTime_;
    // With a step of 0.02 and a frame of 0.05, two steps run and 0.01 is carried over. The
    // tolerance can start a step slightly early, so the remainder is held at zero or above.
    while (time_.physicsAccumulator_ + 1e-7 >= time_.fixedDeltaTime_) {
        time_.physicsAccumulator_ = std::max(0.0, time_.physicsAccumulator_ - time_.fixedDeltaTime_);
        RunPhysicsStep();
    }

    // From here the order is a contract with callbacks: waiting routines and delayed calls follow
    // OnUpdate, animation comes before OnLateUpdate, and rendering sees the results of them all.
    for (auto& [type, system] : systems_) system->BeforeUpdate();
    RunPhase(kUpdatePhase);
    routines_->ResumeFrameWaits();
    RunDelayedCalls();
    for (auto& [type, system] : systems_) system->Animate(time_.deltaTime_, time_.unscaledDeltaTime_);
    RunPhase(kLatePhase);
    for (auto& [type, system] : systems_) system->Render();
    routines_->ResumeEndOfFrameWaits();
    for (auto& [type, system] : systems_) system->EndOfFrame();
    for (auto& hook : endOfFrameHooks_) hook();
    // Destroyed objects stay in memory up to this point, so pointers held by callbacks during the
    // frame do not dangle. The scene load comes last, when no phase is being walked.
    DestroyPending();
    PerformPendingLoad();
    stepping_ = false;
}

// ---- destruction --------------------------------------------------------------------------------

void World::Destroy(Object* object) {
    // Null and repeated calls do nothing. The whole subtree is marked and its routines stopped at
    // once, but OnDisable and OnDestroy wait for DestroyPending.
    if (!object || object->destroyed_) return;
    std::vector<Object*> subtree;
    CollectSubtree(*object, subtree);
    for (Object* o : subtree) {
        if (o->destroyed_) continue;
        o->destroyed_ = true;
        for (const auto& c : o->components_) {
            routines_->StopAllOf(*c);
            c->destroyed_ = true;
        }
    }
    // Only the top is queued; DestroyPending collects what is below it again, as the hierarchy may
    // change until then.
    destroyQueue_.push_back(object);
}

void World::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    routines_->StopAllOf(*component);
    component->destroyed_ = true;
    componentDestroyQueue_.push_back(component);
}

void World::DestroyPending() {
    // Callbacks may destroy more, which fills the queues again, so this repeats. After 16 rounds
    // the rest stays queued for the next call.
    for (int guard = 0; guard < 16 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty()); ++guard) {
        std::vector<Component*> components;
        components.swap(componentDestroyQueue_);
        for (Component* c : components) {
            // The order is fixed: disable, OnDestroy if it was ever created, report to the
            // systems, revoke the handle, and only then free the component by erasing it from its
            // owner.
            DisableComponent(*c);
            if (c->created_) c->OnDestroy();
            ReportDestroyed(*c);
            c->RevokeHandle();
            Object& owner = *c->object_;
            std::erase_if(owner.components_,
                          [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }

        std::vector<Object*> roots;
        roots.swap(destroyQueue_);
        std::vector<Object*> doomed;
        for (Object* root : roots) {
            // A root whose ancestor is also going is handled with the ancestor.
            bool covered = false;
            // Destroying a child and then its parent in one frame queues both. Collecting each
            // would list the child twice, so only the parent is collected.
            for (Object* other : roots) covered = covered || (other != root && root->IsDescendantOf(*other));
            if (!covered) CollectSubtree(*root, doomed);
        }
        for (Object* o : doomed) {
            o->destroyed_ = true;  // children parented in after the Destroy call go too
            // Everything going in this pass is disabled before the first OnDestroy, so no
            // OnDestroy here meets a doomed component that has yet to be switched off.
            for (const auto& c : o->components_) DisableComponent(*c);
        }
        for (Object* o : doomed) {
            for (const auto& c : o->components_) {
                if (c->created_) {
                    // Cleared first, so OnDestroy cannot come twice.
                    c->created_ = false;
                    c->OnDestroy();
                }
                // Stopped again, since the callbacks may have started new routines after Destroy
                // stopped the old ones.
                routines_->StopAllOf(*c);
                ReportDestroyed(*c);
                c->RevokeHandle();
            }
            o->RevokeHandle();
        }
        for (Object* root : roots) {
            // Only links from survivors need cutting; a destroyed parent takes its child list with
            // it.
            if (root->parent_ && !root->parent_->destroyed_) {
                std::erase(root->parent_->children_, root);
            } else if (!root->parent_ && root->scene_) {
                std::erase(root->scene_->roots_, root);
            }
        }
        if (!doomed.empty()) {
            // Only this pass's objects (their handles are revoked): ones destroyed by the callbacks
            // above are queued for the next pass and must live until it.
            std::erase_if(objects_, [](const std::unique_ptr<Object>& o) {
                return o->destroyed_ && o->HandleId().generation == 0;
            });
            // Erasing moved the later objects forward, so their world indexes are renumbered.
            for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->worldIndex_ = i;
        }
    }
}

// ---- copies -------------------------------------------------------------------------------------

namespace {

// Maps originals to their copies while fields are copied. Anything outside the copied tree maps to
// itself, so references within the tree lead to the copies and references out of it stay as they
// were.
class HierarchyCloneMap : public CloneMap {
  public:
    std::unordered_map<Object*, Object*> objects;
    std::unordered_map<Component*, Component*> components;
    Object* Map(Object* original) const override {
        auto it = objects.find(original);
        return it == objects.end() ? original : it->second;
    }
    Component* Map(Component* original) const override {
        auto it = components.find(original);
        return it == components.end() ? original : it->second;
    }
};

}  // namespace

Object* World::InstantiateInactiveInScene(Object& original, Scene& scene) {
    return CopyInactive(original, nullptr, &scene);
}

Object* World::CopyInactive(Object& original, Object* parent, Scene* targetScene) {
    if (original.destroyed_) return nullptr;
    // A given scene wins, then the parent's, then the active one.
    Scene* scene = targetScene ? targetScene : parent ? parent->scene_ : activeScene_;
    HierarchyCloneMap map;
    std::vector<std::pair<Object*, Object*>> pairs;

    // Build the copy switched off, so nothing runs until every field is in place.
    std::function<Object*(Object&, Object*)> copyTree = [&](Object& source, Object* copyParent) -> Object* {
        Object* copy = NewObject(source.name_, scene);
        copy->tag_ = source.tag_;
        copy->layer_ = source.layer_;
        // Only the root is forced off, which keeps the whole copy asleep; children keep their own
        // setting for when it wakes.
        copy->activeSelf_ = copyParent ? source.activeSelf_ : false;
        if (copyParent) {
            // NewObject listed the copy as a scene root, so a child is taken off that list and
            // linked by hand.
            std::erase(scene->roots_, copy);
            copy->parent_ = copyParent;
            copyParent->children_.push_back(copy);
        }
        copy->transform_.localPosition_ = source.transform_.localPosition_;
        copy->transform_.localRotation_ = source.transform_.localRotation_;
        copy->transform_.localScale_ = source.transform_.localScale_;
        // The local values were written directly, so the transform has to be told that they
        // changed.
        copy->transform_.MarkDirty();
        map.objects[&source] = copy;
        pairs.emplace_back(&source, copy);
        for (Object* child : source.children_) {
            if (!child->destroyed_) copyTree(*child, copy);
        }
        return copy;
    };
    Object* root = copyTree(original, nullptr);
    root->name_ += "(Clone)";
    // The root is off, so the components added below get no callbacks: OnComponentAdded returns
    // early for an inactive object.
    root->RefreshActiveInHierarchy();

    std::vector<std::pair<Component*, Component*>> componentPairs;
    for (auto& [source, copy] : pairs) {
        for (const auto& c : source->components_) {
            if (c->destroyed_) continue;
            Component* added = copy->AddComponent(c->Type());
            if (!added) continue;
            added->enabled_ = c->enabled_;
            map.components[c.get()] = added;
            componentPairs.emplace_back(c.get(), added);
        }
    }
    // Fields wait until each component has its copy in the map. Copied any earlier, a reference to
    // a component later in the tree would still lead to the original.
    for (auto& [source, copy] : componentPairs) {
        for (const FieldInfo& field : source->Type().fields) {
            field.copy(field.address(source), field.address(copy), map);
        }
    }

    // Attached only after the walk. If the parent lies inside the original, attaching sooner would
    // put the copy in the tree being copied.
    if (parent) root->SetParent(parent, false);
    return root;
}

Object* World::Instantiate(Object& original, Object* parent) {
    Object* copy = CopyInactive(original, parent);
    // The copy wakes here, and only if the original's own switch is on; an original that is
    // switched off gives a sleeping copy.
    if (copy) copy->SetActive(original.activeSelf_);
    return copy;
}

Object* World::Instantiate(Object& original, const glm::vec3& position, const glm::quat& rotation,
                           Object* parent) {
    // Placed before it wakes, so its creation callbacks see where it is.
    Object* copy = CopyInactive(original, parent);
    if (!copy) return nullptr;
    copy->transform_.SetPositionAndRotation(position, rotation);
    copy->SetActive(original.activeSelf_);
    return copy;
}

void World::MakePersistent(Object* object) {
    if (!object || object->destroyed_) return;
    // Whole hierarchies move: for a child it is the root above it, with everything below, that
    // becomes persistent.
    Object* root = object;
    while (root->parent_) root = root->parent_;
    // Without this a second call would go through the move again for nothing.
    if (root->scene_ == persistentScene_) return;
    if (root->scene_) std::erase(root->scene_->roots_, root);
    root->SetSceneRecursive(persistentScene_);
    persistentScene_->roots_.push_back(root);
}

// ---- finding ------------------------------------------------------------------------------------

Object* World::FindIn(std::string_view nameOrPath, bool includeInactive) const {
    if (nameOrPath.empty()) return nullptr;
    auto usable = [&](const Object* o) {
        return !o->destroyed_ && o->scene_ != templateScene_ && (includeInactive || o->activeInHierarchy_);
    };
    // A slash makes it a path from a scene root: "/Level/Door" looks for a root "Level" and asks
    // it for "Door", and "/Level" finds only a root. A plain "Door" matches at any depth, the
    // oldest object first.
    if (nameOrPath.find('/') != std::string_view::npos) {
        if (nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
        size_t slash = nameOrPath.find('/');
        std::string_view first = nameOrPath.substr(0, slash);
        std::string_view rest =
            slash == std::string_view::npos ? std::string_view() : nameOrPath.substr(slash + 1);
        for (const auto& scene : scenes_) {
            if (scene.get() == templateScene_ || (!scene->loaded_)) continue;
            for (Object* root : scene->roots_) {
                if (root->name_ != first || !usable(root)) continue;
                Object* found = rest.empty() ? root : root->FindChild(rest);
                // If this root lacks the rest of the path, the search goes on, as several roots
                // may share a name.
                if (found && usable(found)) return found;
            }
        }
        return nullptr;
    }
    for (const auto& object : objects_) {
        if (object->name_ == nameOrPath && usable(object.get())) return object.get();
    }
    return nullptr;
}

Object* World::Find(std::string_view nameOrPath) const {
    return FindIn(nameOrPath, false);
}

Object* World::FindIncludingInactive(std::string_view nameOrPath) const {
    return FindIn(nameOrPath, true);
}

Object* World::FindWithTag(std::string_view tag) const {
    for (const auto& object : objects_) {
        if (object->tag_ == tag && object->activeInHierarchy_ && !object->destroyed_) return object.get();
    }
    return nullptr;
}

// Appends to the list without clearing it, so one list can gather several tags.
void World::FindAllWithTag(std::string_view tag, std::vector<Object*>& out) const {
    for (const auto& object : objects_) {
        if (object->tag_ == tag && object->activeInHierarchy_ && !object->destroyed_)
            out.push_back(object.get());
    }
}

// ---- scenes -------------------------------------------------------------------------------------

std::filesystem::path World::ContentRoot() const {
    std::filesystem::path root = sceneSource_ ? sceneSource_->ContentRoot() : std::filesystem::path();
    return root.empty() ? DefaultContentRoot() : root;
}

bool World::HasScene(std::string_view name) const {
    return sceneSource_ && sceneSource_->HasScene(name);
}

bool World::LoadScene(std::string_view name, LoadMode mode) {
    if (!HasScene(name)) {
        LogError("[Scenes] there is no scene named \"{}\"", name);
        return false;
    }
    // Only noted here; the load runs at the end of the frame. True therefore means that the scene
    // exists, not that it has loaded. A second request in the same frame replaces the first.
    pendingLoad_ = std::string(name);
    pendingMode_ = mode;
    return true;
}

bool World::ReloadActiveScene() {
    if (!activeScene_) return false;
    return LoadScene(activeScene_->name_, LoadMode::Replace);
}

void World::PerformPendingLoad() {
    if (pendingLoad_.empty()) return;
    std::string name;
    // The request is emptied before loading, so one made by a callback during the load is kept for
    // the next frame. The local copy also keeps the name intact if that happens.
    name.swap(pendingLoad_);
    LoadSceneNow(name, pendingMode_);
}

void World::UnloadScene(Scene& scene, bool notifySystems) {
    if (notifySystems) {
        for (auto& [type, system] : systems_) system->SceneUnloading(scene);
    }
    // Copied, because DestroyPending takes the roots off the scene's own list.
    std::vector<Object*> roots = scene.roots_;
    for (Object* root : roots) Destroy(root);
    // Flushes the world's whole queue, including objects of other scenes destroyed earlier in the
    // frame.
    DestroyPending();
    scene.loaded_ = false;
    if (activeScene_ == &scene) activeScene_ = nullptr;
    // This frees the scene, so the reference must not be used afterwards.
    std::erase_if(scenes_, [&scene](const std::unique_ptr<Scene>& s) { return s.get() == &scene; });
}

bool World::LoadSceneNow(std::string_view name, LoadMode mode) {
    if (!HasScene(name)) {
        LogError("[Scenes] there is no scene named \"{}\"", name);
        return false;
    }
    // Build the new scene switched off, and keep the old ones if the file turns out to be broken.
    scenes_.push_back(std::make_unique<Scene>(std::string(name)));
    Scene* scene = scenes_.back().get();
    if (!sceneSource_->LoadScene(*this, *scene)) {
        LogError("[Scenes] scene \"{}\" could not be loaded; staying in the current scene", name);
        UnloadScene(*scene, false);  // systems never heard of it
        return false;
    }
    if (mode == LoadMode::Replace) {
        // Gathered first, because UnloadScene erases from the list being looped over.
        std::vector<Scene*> old;
        for (const auto& s : scenes_) {
            if (s.get() != scene && !s->persistent_ && !s->templates_) old.push_back(s.get());
        }
        for (Scene* s : old) UnloadScene(*s);
    }
    // Loading alongside other scenes leaves the active one as it is, unless there is none.
    if (mode == LoadMode::Replace || !activeScene_) activeScene_ = scene;
    // Set before anything wakes, since path lookups skip scenes that are not loaded and creation
    // callbacks may search this one.
    scene->loaded_ = true;
    sceneLoadHistory_.emplace_back(name);

    // Copied, as waking components may add roots to the scene.
    std::vector<Object*> roots = scene->roots_;
    for (Object* root : roots) root->RefreshActiveInHierarchy();
    // One pass over the whole scene, so execution order holds across objects.
    Scratch<WakeEntry> components(wakeScratch_);
    for (Object* root : roots) CollectActiveComponents(*root, *components);
    WakeComponents(*components);
    // By now OnCreate and OnEnable have run for the scene's active components, but queued first
    // frames wait for the next phase.
    for (auto& [type, system] : systems_) system->SceneLoaded(*scene);
    return true;
}

}  // namespace engine
