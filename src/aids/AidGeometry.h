#pragma once
// Size and place of an aid window, in twips as the windows were designed
// (15 twips to a pixel on a 96 dpi screen). Views take their fixed size from
// here; the host centres the window in the main window and lifts it by
// `aboveCentre`.
namespace cv {

struct AidGeometry {
    int width = 0;        // twips
    int height = 0;       // twips
    int aboveCentre = 0;  // twips above the vertical centre of the main window

    static constexpr int TwipsPerPixel = 15;
    constexpr int widthPixels() const { return width / TwipsPerPixel; }
    constexpr int heightPixels() const { return height / TwipsPerPixel; }
    constexpr int aboveCentrePixels() const { return aboveCentre / TwipsPerPixel; }
};

} // namespace cv
