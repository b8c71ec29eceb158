#pragma once

namespace fw {

template <class W>
W* FindOpenWindow() {
    for (int i = 0; i < WindowCount(); ++i) {
        if (auto* w = dynamic_cast<W*>(WindowAt(i)); w && w->IsOpen()) return w;
    }
    return nullptr;
}

}  // namespace fw
