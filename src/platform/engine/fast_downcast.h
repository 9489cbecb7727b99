#pragma once

#include <type_traits>
#include <typeinfo>

namespace Engine {

// `object` as a T, or null when it is not one. A final T is recognised by its exact type, far
// cheaper than a cast that searches the class tree; lookups by type run over every component of
// every object every frame.
template <class T, class Base>
T* FastDowncast(Base* object) {
    if constexpr (std::is_final_v<T>) {
        return object != nullptr && typeid(*object) == typeid(T) ? static_cast<T*>(object) : nullptr;
    } else {
        return dynamic_cast<T*>(object);
    }
}

}  // namespace Engine
