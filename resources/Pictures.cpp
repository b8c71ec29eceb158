/*
 * Defines the thirty picture accessors and the cache they share. PLUMDROP_PICTURE turns each
 * accessor's name into its index in kNames at compile time through SlotOf. Named then passes the
 * slot at that index, in an array that lives for the whole process, to CachedPicture.
 * CachedPicture calls fw::Picture::OpenFromApp only while that slot is still empty. PictureNames
 * hands out the same table, so the table's order is also the order of the slots.
 */
#include "resources/Pictures.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "resources/PictureCache.h"

namespace {

// Each entry must spell its accessor's name exactly, because SlotOf compares it with the
// stringized macro argument.
constexpr std::array<const char*, 30> kNames = {
    "ZentroGelb",          "WhiteBackground",     "SeeimWinter520",      "SeeimWinter1040",
    "SeeimWinter1560",     "Wiese520",            "Wiese1040",           "Wiese1560",
    "NoPictMenupict",      "SeeMenupict",         "WieseMenupict",       "WhiteBGSmall",
    "SeeimWinter100",      "Wiese100",            "appicon32bw",         "ToolbarStatus",
    "ToolbarPref9",        "ToolbarHelp",         "appicon32",           "WndwSizeMenupict",
    "ToolbarBgPict",       "appicon64",           "SizeSmPict",          "SizeBigPict",
    "WndwSize1PictBright", "WndwSize2PictBright", "WndwSize3PictBright", "WndwSize1PictDark",
    "WndwSize2PictDark",   "WndwSize3PictDark",
};

// Position of `name` in the table; a name that is not there stops the build.
consteval std::size_t SlotOf(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (std::string_view(kNames[i]) == name) return i;
    }
    throw "no picture of that name in the table";
}

// The index always comes from SlotOf, so it stays below kNames.size().
fw::PicturePtr Named(std::size_t index) {
    // Kept until the process ends and deliberately never destroyed: a picture released by the
    // static destructors would outlive the toolkit it was drawn with.
    static auto* slots = new std::array<fw::PicturePtr, kNames.size()>();
    return res::CachedPicture((*slots)[index], kNames[index]);
}

}  // namespace

namespace res {

fw::PicturePtr CachedPicture(fw::PicturePtr& slot, const std::string& name, PictureLookup lookup) {
    // If the lookup returns nullptr, the slot stays empty and the next call looks the name up
    // again.
    if (!slot) slot = lookup(name);
    return slot;
}

std::span<const char* const> PictureNames() { return kNames; }

}  // namespace res

// #Name stringizes the accessor's name, so ZentroGelb becomes Named(SlotOf("ZentroGelb")), which
// is Named(0), with the index fixed during compilation.
#define PLUMDROP_PICTURE(Name) \
    fw::PicturePtr Name() { return Named(SlotOf(#Name)); }

PLUMDROP_PICTURE(ZentroGelb)
PLUMDROP_PICTURE(WhiteBackground)
PLUMDROP_PICTURE(SeeimWinter520)
PLUMDROP_PICTURE(SeeimWinter1040)
PLUMDROP_PICTURE(SeeimWinter1560)
PLUMDROP_PICTURE(Wiese520)
PLUMDROP_PICTURE(Wiese1040)
PLUMDROP_PICTURE(Wiese1560)
PLUMDROP_PICTURE(NoPictMenupict)
PLUMDROP_PICTURE(SeeMenupict)
PLUMDROP_PICTURE(WieseMenupict)
PLUMDROP_PICTURE(WhiteBGSmall)
PLUMDROP_PICTURE(SeeimWinter100)
PLUMDROP_PICTURE(Wiese100)
PLUMDROP_PICTURE(appicon32bw)
PLUMDROP_PICTURE(ToolbarStatus)
PLUMDROP_PICTURE(ToolbarPref9)
PLUMDROP_PICTURE(ToolbarHelp)
PLUMDROP_PICTURE(appicon32)
PLUMDROP_PICTURE(WndwSizeMenupict)
PLUMDROP_PICTURE(ToolbarBgPict)
PLUMDROP_PICTURE(appicon64)
PLUMDROP_PICTURE(SizeSmPict)
PLUMDROP_PICTURE(SizeBigPict)
PLUMDROP_PICTURE(WndwSize1PictBright)
PLUMDROP_PICTURE(WndwSize2PictBright)
PLUMDROP_PICTURE(WndwSize3PictBright)
PLUMDROP_PICTURE(WndwSize1PictDark)
PLUMDROP_PICTURE(WndwSize2PictDark)
PLUMDROP_PICTURE(WndwSize3PictDark)
