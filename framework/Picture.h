// Pictures from the program's own resources, drawn from SVG at the display's pixel ratio.
#pragma once

#include <memory>
#include <string>

namespace fw {

class Picture {
public:
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // Looks "name" up among the compiled-in pictures; nullptr when there is none.
    static std::shared_ptr<Picture> OpenFromApp(const std::string& name);

    const std::string& Name() const;
    int Width() const;   // points
    int Height() const;  // points

    struct Impl;
    Impl& impl() const { return *d; }

private:
    friend struct PictureFactory;  // builds pictures from pixmaps inside the framework
    explicit Picture(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d;
};

using PicturePtr = std::shared_ptr<Picture>;

}  // namespace fw
