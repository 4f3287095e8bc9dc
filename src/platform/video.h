// Pixel surfaces, the display and its back buffer, bitmap files and text.
//
// Every surface holds 16-bit 5-6-5 pixels (red in the top five bits). Black is
// pixel value 0. Surfaces made by surfaceCreate and the display's own buffers
// belong to the display: when the display is lost they are all marked lost,
// and each copy involving one reports kErrSurfaceLost until it is restored.
#pragma once

#include <cstdint>

namespace plat {

struct Rect {
  int left, top, right, bottom;
};

struct PixelSurface;

// ---- Surfaces --------------------------------------------------------------

// A new off-screen surface of w x h black pixels, or nullptr.
PixelSurface* surfaceCreate(int width, int height);

// Frees a surface made by surfaceCreate or a bitmap load; nullptr is ignored.
void surfaceDestroy(PixelSurface* surface);

int surfaceWidth(const PixelSurface* surface);
int surfaceHeight(const PixelSurface* surface);

// The pixels, row after row, surfaceWidth() pixels a row. Write only through
// a pointer fetched since the last copy from the surface: copies keep what
// they learn of a picture until the writable form is asked for again.
uint16_t* surfacePixels(PixelSurface* surface);
const uint16_t* surfacePixels(const PixelSurface* surface);

// Sets the colour key: pixels of this value are left out of keyed copies.
void surfaceSetColorKey(PixelSurface* surface, uint16_t key);

// True while the surface is lost.
bool surfaceIsLost(const PixelSurface* surface);

// Ends the loss of a surface. Its pixels are undefined (black) afterwards.
int surfaceRestore(PixelSurface* surface);

// Fills `area` (the whole surface when nullptr) with `colour`.
int surfaceFill(PixelSurface* target, const Rect* area, uint16_t colour);

// Copies `source` rectangle `from` to point (x, y) of `target`, without
// stretching. Keyed copies leave out the pixels equal to the source's colour
// key. A rectangle that is empty or does not lie wholly inside both surfaces is
// rejected with kErrInvalidRect and nothing is drawn.
int surfaceCopy(PixelSurface* target, int x, int y, PixelSurface* source, const Rect& from,
                bool keyed);

// Copies `from` of `source` onto `to` of `target`, stretching by nearest
// neighbour. Rectangles are clipped to both surfaces.
int surfaceStretch(PixelSurface* target, const Rect& to, PixelSurface* source, const Rect& from,
                   bool keyed);

// Marks every display surface lost (as when another program takes the display).
void surfacesMarkAllLost();

// ---- The display -----------------------------------------------------------

// Opens the display for a picture of width x height at bitsPerPixel (16 only)
// and shows the window. kOk, kErrNoDisplay, kErrInvalidMode or kErrRenderer.
int displayOpen(int width, int height, int bitsPerPixel);

// The visible surface and the back buffer; nullptr before displayOpen.
PixelSurface* displayPrimary();
PixelSurface* displayBackBuffer();

// Shows the back buffer and waits for the next 60 Hz display refresh.
// kErrSurfaceLost when the display was lost since the last flip.
int displayFlip();

// Brings the primary surface and its back buffer back after a loss.
int displayRestore();

// Closes the display.
void displayClose();

// ---- Bitmap files -----------------------------------------------------------

// Reads a BMP file of any depth into a new memory surface, converted to 5-6-5
// by truncation (so any pixel too dark for 5-6-5 is 0). Memory surfaces are
// never lost. nullptr when the file is missing or unreadable, or states a
// picture of more pixels than 4096 x 4096 (a side may still reach 16384).
PixelSurface* bitmapLoad(const char* path);

// As bitmapLoad, but the surface belongs to the display like one made by
// surfaceCreate: the same as surfaceCreate of the picture's size with the
// picture copied in, without making the surface twice and copying.
PixelSurface* bitmapLoadDisplaySurface(const char* path);

// ---- Text -------------------------------------------------------------------

// Starts text output on `target`; kErrSurfaceLost while it is lost.
int textBegin(PixelSurface* target);

// Draws `text` with its top-left corner at (x, y) in a bold sans-serif face of
// about 13 pixels, transparent background. `colour` is 0x00BBGGRR. Parts that
// fall outside the surface are cut off.
void textDraw(PixelSurface* target, int x, int y, uint32_t colour, const char* text);

// Ends text output on `target`.
int textEnd(PixelSurface* target);

}  // namespace plat
