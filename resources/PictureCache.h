// The one cached loader behind the picture accessors. Internal to resources/ and its tests.
#pragma once

#include <span>
#include <string>

#include "framework/Picture.h"

namespace res {

using PictureLookup = fw::PicturePtr (*)(const std::string& name);

// Returns `slot` when it holds a picture; otherwise looks `name` up, keeps a picture found in
// `slot` and returns it. Nothing is kept when the lookup finds none, so the next call tries again;
// an exception from the lookup passes through and leaves the slot empty.
fw::PicturePtr CachedPicture(fw::PicturePtr& slot, const std::string& name,
                             PictureLookup lookup = &fw::Picture::OpenFromApp);

// The names of all pictures, in table order.
std::span<const char* const> PictureNames();

}  // namespace res
