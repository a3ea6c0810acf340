#pragma once
// What a component's header needs to declare itself: the ENGINE_COMPONENT line and the builder
// its Describe takes. The builder itself (engine/core/TypeRegistry.h) is for the .cpp that
// describes the fields:
//
//   // Door.h
//   class Door : public engine::Component {
//       ENGINE_COMPONENT(Door, engine::Component)
//   public:
//       float openSpeed = 2;  ///< units per second
//       static void Describe(engine::TypeBuilder<Door>& t);
//   };
#include "engine/core/EnumNames.h"

namespace engine {

template <typename T>
class TypeBuilder;

}  // namespace engine

#define ENGINE_COMPONENT(TypeName, BaseName) \
  public:                                    \
    using BaseComponent = BaseName;          \
    static constexpr const char* kTypeName = #TypeName;
