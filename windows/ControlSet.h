// A member of a window's control set (controls sharing a name, told apart by index).
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

// Member `index` of the set `name`; std::out_of_range for an index outside it, or a member not
// built.
template <class T, size_t N>
T& Member(const std::array<T*, N>& set, int index, const char* name) {
    if (index < 0 || index >= int(N) || !set[size_t(index)])
        throw std::out_of_range(std::string(name) + " index " + std::to_string(index));
    return *set[size_t(index)];
}
