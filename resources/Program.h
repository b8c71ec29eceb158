// What the desktop layer is told of the program when it starts: the name that begins its lines
// on standard error, and where this library's catalogues and pictures lie among the compiled-in
// resources (CMakeLists.txt puts them there).
#pragma once

#include "framework/Application.h"

inline fw::Program PlumdropProgram() {
    return {.name = "Plumdrop", .translations = ":/translations/plumdrop_", .pictures = ":/pictures/"};
}
