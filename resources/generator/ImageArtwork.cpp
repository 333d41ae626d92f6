/*
 * Paints pictures by evaluating a colour function at the centre of each pixel. Most shapes are
 * described by a signed distance in pixels, negative inside: smoothStep turns depth into a blend
 * between two greys, and coverage turns the distance at the edge into alpha. paintPixels runs the
 * function and stores premultiplied pixels. Measures are fractions of the requested size, so the
 * faces scale with it. The table in entries() ties the painters to file names and sizes, and the
 * generator writes and checks files from it, so a changed constant here calls for new PNG files.
 */
#include "ImageArtwork.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace
{
/** A colour being built up with premultiplied components in 0..1. */
struct Premultiplied
{
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;

    static Premultiplied of (juce::uint32 rgb, float alpha)
    {
        return { (float) ((rgb >> 16) & 0xff) / 255.0f * alpha,
                 (float) ((rgb >> 8) & 0xff) / 255.0f * alpha,
                 (float) (rgb & 0xff) / 255.0f * alpha,
                 alpha };
    }

    /** This colour laid over `below`. */
    Premultiplied over (const Premultiplied& below) const
    {
        // With premultiplied components the same formula serves colour and alpha, and no division
        // is needed. Alpha 0.5 over an opaque colour gives 0.5 + 1 * 0.5 = 1.
        const auto rest = 1.0f - a;
        return { r + below.r * rest, g + below.g * rest, b + below.b * rest, a + below.a * rest };
    }

    juce::PixelARGB toPixel() const
    {
        // Rounds to the nearest step and clamps, so a small overshoot cannot wrap around in the
        // 8-bit value.
        const auto byte = [] (float v)
        { return (juce::uint8) juce::jlimit (0, 255, (int) std::lround (v * 255.0f)); };
        return { byte (a), byte (r), byte (g), byte (b) };
    }
};

float smoothStep (float edge0, float edge1, float x)
{
    // The edges must differ, or this divides by zero. Beyond them the result stays at 0 or 1; a
    // quarter of the way between gives 0.0625 * 2.5 = 0.156.
    const auto t = juce::jlimit (0.0f, 1.0f, (x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

/** Anti-aliased coverage of a pixel whose centre lies at signed distance d from an edge
    (negative inside). */
float coverage (float d)
{
    // Distance 0 gives one half, and the ramp is one pixel wide, from 1 at -0.5 to 0 at 0.5. The
    // distance must therefore be in picture pixels.
    return juce::jlimit (0.0f, 1.0f, 0.5f - d);
}

juce::uint32 mix (juce::uint32 from, juce::uint32 to, float t)
{
    // Blends one 8-bit channel in place. t must stay within 0..1, or a channel could spill into
    // its neighbour. Halfway from 0x23 to 0x49 is 35 + 38 * 0.5 = 54, or 0x36.
    const auto channel = [&] (int shift)
    {
        const auto a = (float) ((from >> shift) & 0xff);
        const auto b = (float) ((to >> shift) & 0xff);
        return (juce::uint32) std::lround (a + (b - a) * t) << shift;
    };

    return channel (16) | channel (8) | channel (0);
}

/** Signed distance from p to a rounded rectangle. */
float roundedBoxDistance (juce::Point<float> p, juce::Rectangle<float> box, float radius)
{
    const auto centre = box.getCentre();
    // Symmetry folds the point into one quadrant; qx and qy are then measured from the centre of
    // the corner's arc. In a 300 x 140 box with radius 70, the centre gives qx = -80 and qy = 0,
    // and so a distance of -70.
    const auto qx = std::abs (p.x - centre.x) - (box.getWidth() * 0.5f - radius);
    const auto qy = std::abs (p.y - centre.y) - (box.getHeight() * 0.5f - radius);
    const auto outside = std::hypot (std::max (qx, 0.0f), std::max (qy, 0.0f));
    return outside + std::min (std::max (qx, qy), 0.0f) - radius;
}

float discDistance (juce::Point<float> p, juce::Point<float> centre, float radius)
{
    return p.getDistanceFrom (centre) - radius;
}

juce::Image paintPixels (int width, int height, const std::function<Premultiplied (juce::Point<float>)>& shade)
{
    // A software image keeps its pixels in plain memory, and the ARGB format is what the cast to
    // PixelARGB below relies on.
    juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            *reinterpret_cast<juce::PixelARGB*> (pixels.getPixelPointer (x, y)) = shade ({ (float) x + 0.5f, (float) y + 0.5f }).toPixel();

    return image;
}

constexpr juce::uint32 faceGrey = 0x494949;

/** A pill filling the picture: the face grey inside, darkening evenly towards its edge. */
juce::Image pill (int width, int height, juce::uint32 rimColour, float rimWidth)
{
    const auto box = juce::Rectangle<float> ((float) width, (float) height);
    // Half the height as radius makes the ends half circles when the picture is at least as wide
    // as it is high.
    const auto radius = (float) height * 0.5f;

    const auto shade = [=] (juce::Point<float> p)
    {
        const auto d = roundedBoxDistance (p, box, radius);
        // The depth -d runs from 0 at the edge, which shows the rim colour, to rimWidth, where the
        // face grey is reached. For pillFace at height 140 that is 22.4 pixels.
        const auto colour = mix (rimColour, faceGrey, smoothStep (0.0f, rimWidth, -d));
        return Premultiplied::of (colour, coverage (d));
    };

    return paintPixels (width, height, shade);
}
} // namespace

juce::Image ImageArtwork::pillFace (int width, int height)
{
    return pill (width, height, 0x2b2b2b, (float) height * 0.16f);
}

juce::Image ImageArtwork::dropdownFace (int width, int height)
{
    return pill (width, height, 0x232323, (float) height * 0.2f);
}

juce::Image ImageArtwork::shadedDiscFace (int width, int height)
{
    const auto radius = (float) std::min (width, height) * 0.5f;
    const auto centre = juce::Point<float> ((float) width, (float) height) * 0.5f;
    // The shade is the disc's edge seen from a centre moved up and to the left, so the
    // rim is deepest along the bottom and the right.
    const auto shadeCentre = centre - juce::Point<float> (radius, radius) * 0.075f;

    const auto shade = [=] (juce::Point<float> p)
    {
        const auto d = discDistance (p, centre, radius);
        const auto even = smoothStep (0.0f, radius * 0.09f, -d);
        // Depth is measured here from the shifted centre. With radius 70 the shift is 5.25 pixels
        // on each axis, so the lower right edge lies 7.4 pixels outside the shifted disc and gets
        // 0, the full rim colour.
        const auto shaded = smoothStep (-radius * 0.03f, radius * 0.3f, -discDistance (p, shadeCentre, radius));
        // The smaller blend wins, so the narrow even rim remains at the upper left, where the
        // shifted shade is already partly light.
        return Premultiplied::of (mix (0x262626, faceGrey, std::min (even, shaded)), coverage (d));
    };

    return paintPixels (width, height, shade);
}

juce::Image ImageArtwork::evenDiscFace (int width, int height)
{
    const auto radius = (float) std::min (width, height) * 0.5f;
    const auto centre = juce::Point<float> ((float) width, (float) height) * 0.5f;

    const auto shade = [=] (juce::Point<float> p)
    {
        const auto d = discDistance (p, centre, radius);
        return Premultiplied::of (mix (0x2b2b2b, faceGrey, smoothStep (0.0f, radius * 0.23f, -d)), coverage (d));
    };

    return paintPixels (width, height, shade);
}

juce::Image ImageArtwork::darkDiscFace (int width, int height)
{
    const auto radius = (float) std::min (width, height) * 0.5f;
    const auto centre = juce::Point<float> ((float) width, (float) height) * 0.5f;

    const auto shade = [=] (juce::Point<float> p)
    {
        const auto r = p.getDistanceFrom (centre);
        // Runs from the centre outwards, unlike the other discs: the lighter grey holds to 55
        // percent of the radius, then darkens to the edge.
        const auto colour = mix (0x2d2d2d, 0x1e1e1e, smoothStep (radius * 0.55f, radius, r));
        return Premultiplied::of (colour, coverage (r - radius));
    };

    return paintPixels (width, height, shade);
}

juce::Image ImageArtwork::generateFace (int width, int height)
{
    const auto centre = juce::Point<float> ((float) width, (float) height) * 0.5f;
    // Less than half the size, to leave room for the shadow: at 712 pixels, 320.4 + 27.1 = 347.5
    // stays within the 356 available.
    const auto radius = (float) std::min (width, height) * 0.45f;
    const auto shadowReach = (float) std::min (width, height) * 0.038f;

    const auto shade = [=] (juce::Point<float> p)
    {
        const auto r = p.getDistanceFrom (centre);
        // Inside the disc the fade is 1, so the shadow continues under the face and shows through
        // its half-covered edge pixels without a gap.
        const auto fade = 1.0f - smoothStep (0.0f, shadowReach, r - radius);
        // Squaring makes the shadow fall off faster: halfway out, alpha is 0.6 * 0.25 = 0.15.
        const auto shadow = Premultiplied::of (0x000000, 0.6f * fade * fade);
        return Premultiplied::of (faceGrey, coverage (r - radius)).over (shadow);
    };

    return paintPixels (width, height, shade);
}

juce::Image ImageArtwork::dragGlow (int width, int height)
{
    const auto radius = (float) std::min (width, height) * 0.5f;
    const auto centre = juce::Point<float> ((float) width, (float) height) * 0.5f;

    const auto shade = [=] (juce::Point<float> p)
    {
        // Reaches zero just before the inscribed circle, so the glow is not cut off at the
        // picture's sides.
        const auto fade = 1.0f - smoothStep (radius * 0.3f, radius * 0.98f, p.getDistanceFrom (centre));
        return Premultiplied::of (0xfff1e0, 0.13f * fade * fade);
    };

    return paintPixels (width, height, shade);
}

juce::Image ImageArtwork::background (int width, int height)
{
    // Drawn in window units (the window is 816 x 572) and scaled to the picture.
    const auto scale = (float) width / 816.0f;
    const auto lowerPanel = juce::Rectangle<float> (8.0f, 322.0f, 800.0f, 244.0f);

    const auto shade = [=] (juce::Point<float> pixel)
    {
        const auto p = pixel / scale;
        const auto hairline = 1.0f / scale;

        if (p.y < 29.0f)
            return Premultiplied::of (p.y > 29.0f - hairline ? 0x2e2e2e : 0x232323, 1.0f);

        // The strip from 29 to 38 and everything from 275 down fall through to the shading below,
        // where smoothStep holds the strip at its first grey.
        if (p.y >= 38.0f && p.y < 275.0f)
            return Premultiplied::of (0x161616, 1.0f);

        const auto base = Premultiplied::of (mix (0x1c1c1c, 0x181818, smoothStep (275.0f, 572.0f, p.y)), 1.0f);
        // Computed in window units, then multiplied back into pixels because coverage expects
        // them.
        const auto d = roundedBoxDistance (p, lowerPanel, 10.0f) * scale;
        const auto rim = Premultiplied::of (0x2a2a2a, coverage (d));
        // Adding to the distance shrinks the shape, so a rim of 1.5 window units stays visible
        // around the inside.
        const auto inside = Premultiplied::of (0x202020, coverage (d + 1.5f * scale));
        return inside.over (rim.over (base));
    };

    return paintPixels (width, height, shade);
}

const std::vector<ImageArtwork::Entry>& ImageArtwork::entries()
{
    // clang-format off
    static const std::vector<Entry> all {
        { "face_pill.png",          300,  140,  pillFace },
        { "face_pill_wide.png",     328,  140,  pillFace },
        { "face_key.png",           261,  140,  dropdownFace },
        { "face_mode.png",          300,  145,  dropdownFace },
        { "face_disc_shaded.png",   140,  140,  shadedDiscFace },
        { "face_disc_even.png",     140,  140,  evenDiscFace },
        { "face_disc_dark.png",     140,  140,  darkDiscFace },
        { "face_generate.png",      712,  712,  generateFace },
        { "glow_drag.png",          456,  456,  dragGlow },
        { "background.png",         2040, 1431, background },
    };
    // clang-format on
    return all;
}
