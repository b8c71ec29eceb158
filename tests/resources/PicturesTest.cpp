// The named pictures: every one is compiled in at its size, and the cache keeps what it found
// and nothing else.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "framework/Core.h"
#include "resources/PictureCache.h"
#include "resources/Pictures.h"

namespace {

// One row per named picture: the accessor to call, the name the returned picture must report, and
// its expected width and height in pixels.
struct PictureRow {
    fw::PicturePtr (*get)();
    const char* name;
    int width;
    int height;
};

// The second test compares these names with res::PictureNames(), so every accessor must appear
// here exactly once. The background sizes scale together: 520x329 doubled is 1040x658, and tripled
// is 1560x987.
const PictureRow kPictures[] = {
    {ZentroGelb, "ZentroGelb", 135, 126},
    {WhiteBackground, "WhiteBackground", 1560, 987},
    {SeeimWinter520, "SeeimWinter520", 520, 329},
    {SeeimWinter1040, "SeeimWinter1040", 1040, 658},
    {SeeimWinter1560, "SeeimWinter1560", 1560, 987},
    {Wiese520, "Wiese520", 520, 329},
    {Wiese1040, "Wiese1040", 1040, 658},
    {Wiese1560, "Wiese1560", 1560, 987},
    {NoPictMenupict, "NoPictMenupict", 16, 16},
    {SeeMenupict, "SeeMenupict", 16, 16},
    {WieseMenupict, "WieseMenupict", 16, 16},
    {WhiteBGSmall, "WhiteBGSmall", 100, 63},
    {SeeimWinter100, "SeeimWinter100", 100, 63},
    {Wiese100, "Wiese100", 100, 63},
    {appicon32bw, "appicon32bw", 32, 32},
    {ToolbarStatus, "ToolbarStatus", 32, 32},
    {ToolbarPref9, "ToolbarPref9", 32, 32},
    {ToolbarHelp, "ToolbarHelp", 32, 32},
    {appicon32, "appicon32", 32, 32},
    {WndwSizeMenupict, "WndwSizeMenupict", 32, 32},
    {ToolbarBgPict, "ToolbarBgPict", 32, 32},
    {appicon64, "appicon64", 64, 64},
    {SizeSmPict, "SizeSmPict", 17, 15},
    {SizeBigPict, "SizeBigPict", 18, 15},
    {WndwSize1PictBright, "WndwSize1PictBright", 155, 80},
    {WndwSize2PictBright, "WndwSize2PictBright", 212, 110},
    {WndwSize3PictBright, "WndwSize3PictBright", 287, 147},
    {WndwSize1PictDark, "WndwSize1PictDark", 155, 80},
    {WndwSize2PictDark, "WndwSize2PictDark", 212, 110},
    {WndwSize3PictDark, "WndwSize3PictDark", 287, 147},
};

// The second call to the accessor is compared by pointer with the first result, so the accessor
// must hand back the same object and not load a fresh one. SCOPED_TRACE tags every failure in the
// loop with the row's name.
TEST(Pictures, EveryNameLoadsAtItsSizeAndStaysTheSameObject) {
    for (const auto& row : kPictures) {
        SCOPED_TRACE(row.name);
        const fw::PicturePtr picture = row.get();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->Name(), row.name);
        EXPECT_EQ(picture->Width(), row.width);
        EXPECT_EQ(picture->Height(), row.height);
        EXPECT_EQ(row.get(), picture);
    }
}

// Multisets count duplicates, so a name listed twice on one side and once on the other still makes
// the two sides differ.
TEST(Pictures, TableNamesExactlyTheAccessors) {
    std::multiset<std::string> table, accessors;
    for (const char* name : res::PictureNames()) table.insert(name);
    for (const auto& row : kPictures) accessors.insert(row.name);
    EXPECT_EQ(table, accessors);
}

// The default lookup is used here. A name that matches nothing gives nullptr on both calls, and
// the slot stays empty, so a miss is never stored.
TEST(PictureCache, UnknownNameGivesNothingOnEveryCall) {
    fw::PicturePtr slot;
    EXPECT_EQ(res::CachedPicture(slot, "NoSuchPicture"), nullptr);
    EXPECT_EQ(res::CachedPicture(slot, "NoSuchPicture"), nullptr);
    EXPECT_EQ(slot, nullptr);
}

// A lookup that fails the first time it is asked and finds the cell picture afterwards.
int lookups = 0;
// `lookups` is global and shared by both helpers, so each test resets it first. The first call
// returns nullptr and every later call opens the "ZentroGelb" picture.
fw::PicturePtr FailsOnce(const std::string&) {
    return ++lookups == 1 ? nullptr : fw::Picture::OpenFromApp("ZentroGelb");
}
// Counts the call before throwing, so a test can check both that the exception reaches the caller
// and how often the lookup ran.
fw::PicturePtr Throws(const std::string&) {
    ++lookups;
    throw fw::IOException("resource unreadable");
}

// Trace: call 1 sets lookups to 1, gets nullptr and the slot stays empty; call 2 sets lookups to 2
// and the picture is stored; call 3 returns the stored picture without calling FailsOnce, so
// lookups stays at 2.
TEST(PictureCache, FailedLookupIsTriedAgainAndAFoundPictureIsKept) {
    lookups = 0;
    fw::PicturePtr slot;
    EXPECT_EQ(res::CachedPicture(slot, "ZentroGelb", FailsOnce), nullptr);
    const fw::PicturePtr found = res::CachedPicture(slot, "ZentroGelb", FailsOnce);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(res::CachedPicture(slot, "ZentroGelb", FailsOnce), found);
    EXPECT_EQ(lookups, 2);
}

// Both throwing calls reach the lookup, giving lookups 2, so an exception leaves nothing cached.
// The last call then uses the default lookup to fill the same slot.
TEST(PictureCache, LookupErrorPassesThroughAndKeepsNothing) {
    lookups = 0;
    fw::PicturePtr slot;
    EXPECT_THROW(res::CachedPicture(slot, "ZentroGelb", Throws), fw::IOException);
    EXPECT_EQ(slot, nullptr);
    EXPECT_THROW(res::CachedPicture(slot, "ZentroGelb", Throws), fw::IOException);
    EXPECT_EQ(lookups, 2);
    EXPECT_NE(res::CachedPicture(slot, "ZentroGelb"), nullptr);
}

}  // namespace
