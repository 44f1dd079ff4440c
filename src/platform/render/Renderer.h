#pragma once

#include "platform/content/ResourceFileFinder.h"
#include "platform/math/Color.h"
#include "platform/render/DrawList.h"
#include "platform/render/RgbaImage.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;
struct SDL_Texture;
struct SDL_Vertex;

namespace Platform {

class PixelCanvas;
struct EffectShape;

// Draws a DrawList with SDL's geometry drawing: into a window's renderer, or into a picture in
// memory with no window at all. The list's picture is letterboxed into the target (black bars,
// which no command reaches), so a portrait list keeps its shape in any window. The default UI shader
// draws texture × vertex colour; a material's other shader draws as the DrawEffect registered
// under its name says (a shape in place of the command, or an outline and glow with its sprite).
// A picture in memory (and a window's memory) is drawn by the renderer's own pixel routines where
// they apply (upright rectangles, flat triangles), by SDL's software drawing elsewhere. Main
// thread only.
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
    // The picture's background, under everything the list draws.
    void SetClearColor(const Color& color) { clearColor_ = color; }

    // Clears the target and draws the list; the window host presents it afterwards.
    void Draw(const DrawList& list);
    // The target's pixels as they are now.
    RgbaImage ReadPixels() const;
    bool SavePng(const std::string& file, std::string& error) const;

private:
    struct Offscreen;
    struct Caches;
    struct Sampled;
    Renderer(SDL_Renderer* target, std::unique_ptr<Offscreen> offscreen);
    static std::unique_ptr<PixelCanvas> CanvasOf(SDL_Surface* surface);
    static bool PixelsFitCanvas(const SDL_Surface* surface);
    // Takes the window's surface of this frame, a new one after a resize.
    void FollowWindowSurface();

    // Draws triangles of converted vertices (indices nullptr: in order), each upright rectangle and
    // flat triangle into the picture in memory when there is one, the rest through SDL, in order.
    void DrawTriangles(const Sampled& sampled, const SDL_Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount);
    // Carries out SDL's queued drawing before the canvas draws over it.
    void FinishSdlDrawing();

    // Whether the list's picture fills the target, with no bars around it.
    bool FillsOutput(const DrawList& list) const;
    // For a target drawn through SDL: whether an opaque effect shape over the whole picture (eye
    // lids, say) comes after the first `kept` commands; then `shapeCover_` says where it leaves the
    // picture to be seen.
    bool FindShapeCover(const DrawList& list, std::size_t kept);
    // Draws a list that `shapeCover_` holds: what lies under the shape only within its opening.
    void DrawUnderShape(const DrawList& list, std::size_t kept);
    // Clears the target to black and the picture area to the clear colour (or the list's opaque
    // first rectangle); true when that rectangle is drawn so.
    bool ClearPicture(const DrawList& list);
    // Draws the list's commands from `first` on; the first command skips its first rectangle when
    // `backdropCleared`.
    void DrawCommands(const DrawList& list, std::size_t first, std::size_t end, bool backdropCleared);
    // For a window's renderer: how many of the list's first commands the still picture shows,
    // drawing it anew when the list starts differently from the last one; 0 without one. In a
    // window's memory the picture then shows them already.
    std::size_t KeepStill(const DrawList& list);
    void DrawCommand(const DrawList& list, const Platform::DrawCommand& command);
    // Draws a flat, opaque, upright quad as a rectangle fill; false when the command is not one.
    bool FillOpaqueQuad(const DrawList& list, const Platform::DrawCommand& command);
    void FillRect(const ScreenRect& rect, const Color& color);
    // The glyph page as a texture, uploaded again whenever the atlas added glyphs to it.
    SDL_Texture* GlyphTexture(int page);
    // The shape's solid parts only within `cleared` when not nullptr, then its triangles.
    void DrawShape(const EffectShape& shape, const ScreenRect* cleared);

    SDL_Renderer* target_;
    std::unique_ptr<Offscreen> offscreen_;
    std::unique_ptr<Caches> caches_;
    // The picture in memory drawn directly, and it while a list is drawn at its size (else nullptr).
    std::unique_ptr<PixelCanvas> pixels_;
    // A window's picture of the first commands that stay the same from frame to frame (the room
    // under a plot that types or fades), so that such a frame draws only its copy and the rest.
    struct Still;
    std::unique_ptr<Still> still_;
    // An opaque effect shape over the whole picture, the command that draws it, and the band
    // around its opening (UI space) outside which nothing under it needs drawing.
    struct ShapeCover {
        std::size_t command = 0;
        ScreenRect opening;
    };
    std::optional<ShapeCover> shapeCover_;
    PixelCanvas* canvas_ = nullptr;
    bool sdlQueued_ = false;
    Color clearColor_ = Color::Black();
    bool software_ = false;
    bool reportedBadCommand_ = false;
};

} // namespace Platform
