#pragma once

namespace fw {

template <class W>
W* FindOpenWindow() {
    for (int i = 0; i < WindowCount(); ++i) {
        if (auto* w = dynamic_cast<W*>(WindowAt(i)); w && w->IsOpen()) return w;
    }
    return nullptr;
}

template <class W, class Make>
W& OpenWindowOrNew(Make make) {
    if (W* open = FindOpenWindow<W>()) return *open;
    W* window = make();
    detail::ShowNewWindow(*window);
    return *window;
}

}  // namespace fw
