#pragma once

#include "platform/content/ResourceFileFinder.h"
#include "platform/math/Color.h"
#include "platform/render/DrawList.h"
#include "platform/render/RgbaImage.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace Platform {

class CanvasDrawTarget;
class DrawTarget;
class SdlDrawTarget;
struct RenderContext;

// Draws a DrawList with SDL's geometry drawing: into a window's renderer, or into a picture in
// memory with no window at all. The list's picture is letterboxed into the target (black bars,
// which no command reaches), so a portrait list keeps its shape in any window. The default UI shader
// draws texture × vertex colour; a material's other shader draws as the DrawEffect registered
// under its name says (a shape in place of the command, or an outline and glow with its sprite).
// Each command comes down to a few primitives of a DrawTarget: SdlDrawTarget draws them through
// SDL's renderer, CanvasDrawTarget into a picture in memory (and a window's memory). Main thread
// only.
class Renderer {
public:
    static constexpr int defaultWidth = 1080;
    static constexpr int defaultHeight = 1920;

    // Draws into a window's renderer, which stays the caller's.
    explicit Renderer(SDL_Renderer* target);
    // Draws into the window's surface, with the renderer's own pixel routines wherever they apply and
    // SDL's software renderer of that window (`target`, the caller's) elsewhere; on a machine whose GL
    // is itself drawn in software, far cheaper than drawing through it. The picture is scaled and
    // letterboxed as PicturePlacement::Fit says. nullptr (the reason in `error`) when the window's
    // pixels do not suit.
    static std::unique_ptr<Renderer> CreateForWindowSurface(SDL_Window* window, SDL_Renderer* target,
                                                            std::string& error);
    // A renderer of a picture in memory; nullptr (with the reason in `error`) when SDL cannot make one.
    static std::unique_ptr<Renderer> CreateOffscreen(std::string& error, int width = defaultWidth,
                                                     int height = defaultHeight);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Where sprite files are found: a folder (".svg" tried before ".png"), by default the resource folder,
    // or any resolver of resource paths.
    void SetResourceRoot(const std::string& folder);
    void SetFileResolver(FileResolver resolver);
    // Where the first frame's SVG pictures are kept between launches (see SpriteCache).
    void KeepFirstPicturesIn(const std::filesystem::path& folder);
    // Where SVG pictures made when the game was built are found (see SpriteCache).
    void UsePicturesMadeAhead(const std::filesystem::path& folder);
    // Makes one picture that stood in for another size at its own size; false when none is left.
    // The host draws again when it made one.
    bool RefinePicture();
    // The picture's background, under everything the list draws.
    void SetClearColor(const Color& color);

    // Clears the target and draws the list; the window host presents it afterwards.
    void Draw(const DrawList& list);
    // The target's pixels as they are now.
    RgbaImage ReadPixels() const;
    bool SavePng(const std::string& file, std::string& error) const;

private:
    struct Offscreen;
    Renderer(SDL_Renderer* target, std::unique_ptr<Offscreen> offscreen);
    // The target of this frame: a window's memory while its pixels suit the canvas.
    DrawTarget& TargetOfFrame();
    // Draws the list's commands [first, end), each clipped to `within` (UI space) when not
    // nullptr; the first command skips its first rectangle when `backdropCleared`.
    void DrawCommands(DrawTarget& target, const DrawList& list, std::size_t first, std::size_t end,
                      bool backdropCleared, const ScreenRect* within);
    void DrawCommand(DrawTarget& target, const DrawList& list, const Platform::DrawCommand& command,
                     const ScreenRect* within);

    SDL_Renderer* target_;
    std::unique_ptr<Offscreen> offscreen_;
    std::unique_ptr<RenderContext> context_;
    std::unique_ptr<SdlDrawTarget> throughSdl_;
    // For a picture in memory and a window's memory.
    std::unique_ptr<CanvasDrawTarget> inMemory_;
    bool reportedBadCommand_ = false;
};

} // namespace Platform
