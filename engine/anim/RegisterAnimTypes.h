#pragma once
// Makes the animation components known by name to content files: Animator, LegacyAnimation.
namespace engine {
void RegisterAnimTypes();
}
