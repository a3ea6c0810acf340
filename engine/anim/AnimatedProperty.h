#pragma once
// Clip curves reach registered component fields by name ("Image.color.a", "Text.fontSize"). For
// what is not a plain field (a material's shader property, say) a module registers a setter under
// "Type.property", and curves naming that property call it:
//
//   RegisterAnimatedProperty("MeshRenderer.material._fade",
//       [](Component& c, float v) { static_cast<MeshRenderer&>(c).SetFade(v); },
//       [](const Component& c) { return static_cast<const MeshRenderer&>(c).Fade(); });
//
// The getter is optional; without it a crossfade cannot blend the property toward its resting value
// and takes the animated side's value instead.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Component;

using AnimatedSetter = std::function<void(Component&, float)>;
using AnimatedGetter = std::function<float(const Component&)>;

// `typeAndProperty` is "Type.property": the component type's registered name, a dot, then any name.
// Registering a name again replaces the earlier entry.
void RegisterAnimatedProperty(std::string typeAndProperty, AnimatedSetter setter, AnimatedGetter getter = {});

}  // namespace engine
