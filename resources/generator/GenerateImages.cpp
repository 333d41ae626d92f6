// Writes the window's raster artwork as PNG files, or checks that the files in a
// folder are still what the artwork draws.
//   OmbreluneImageGenerator DIR           writes every picture into DIR
//   OmbreluneImageGenerator --check DIR   exits 1 when a picture in DIR is missing,
//                                         has another size or other pixels

#include "ImageArtwork.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

namespace
{
// Returns the largest gap found in a single channel, not a sum or an average. The loops follow the
// size of a, so the caller must make sure that both images have the same size.
int largestDifference (const juce::Image& a, const juce::Image& b)
{
    int largest = 0;

    for (int y = 0; y < a.getHeight(); ++y)
    {
        for (int x = 0; x < a.getWidth(); ++x)
        {
            // getPixelARGB gives premultiplied channels, so colour differences in nearly
            // transparent pixels weigh little.
            const auto p = a.getPixelAt (x, y).getPixelARGB();
            const auto q = b.getPixelAt (x, y).getPixelARGB();

            largest = std::max ({ largest,
                                  std::abs (p.getAlpha() - q.getAlpha()),
                                  std::abs (p.getRed() - q.getRed()),
                                  std::abs (p.getGreen() - q.getGreen()),
                                  std::abs (p.getBlue() - q.getBlue()) });
        }
    }

    return largest;
}

// Stops at the first failure; pictures written before it stay in the folder.
bool write (const juce::File& folder)
{
    for (const auto& entry : ImageArtwork::entries())
    {
        const auto file = folder.getChildFile (entry.fileName);
        // A juce::FileOutputStream opens an existing file at its end, so without the delete the
        // new PNG would be appended to the old one.
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat png;

        if (! out.openedOk() || ! png.writeImageToStream (entry.paint (entry.width, entry.height), out))
        {
            std::cerr << "could not write " << file.getFullPathName() << "\n";
            return false;
        }

        std::cout << "wrote " << file.getFullPathName() << "\n";
    }

    return true;
}

// Carries on after a mismatch, so one run reports all outdated pictures.
bool check (const juce::File& folder)
{
    // Reading a PNG back rounds each premultiplied channel once more.
    constexpr int tolerance = 2;
    bool allCurrent = true;

    for (const auto& entry : ImageArtwork::entries())
    {
        const auto file = folder.getChildFile (entry.fileName);
        const auto stored = juce::ImageFileFormat::loadFrom (file);

        // A file that is missing or cannot be decoded yields a null image of size 0 x 0, so this
        // one test covers it too. The continue below keeps images of unequal size away from
        // largestDifference.
        if (stored.getWidth() != entry.width || stored.getHeight() != entry.height)
        {
            std::cerr << entry.fileName << ": missing, or not " << entry.width << " x " << entry.height << "\n";
            allCurrent = false;
            continue;
        }

        const auto difference = largestDifference (stored, entry.paint (entry.width, entry.height));

        if (difference > tolerance)
        {
            std::cerr << entry.fileName << ": differs from its artwork by " << difference
                      << "; run scripts/generate-images.sh\n";
            allCurrent = false;
        }
    }

    return allCurrent;
}
} // namespace

int main (int argc, char** argv)
{
    const bool checking = argc == 3 && juce::String (argv[1]) == "--check";

    if (argc != 2 && ! checking)
    {
        std::cerr << "usage: OmbreluneImageGenerator [--check] FOLDER\n";
        return 2;
    }

    // A relative argument is resolved against the working directory, an absolute one is taken as
    // it is. The folder is the last argument in both forms.
    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[argc - 1]));

    if (checking)
        return check (folder) ? EXIT_SUCCESS : EXIT_FAILURE;

    // createDirectory also succeeds when the folder already exists; if it fails, nothing is
    // painted.
    return folder.createDirectory() && write (folder) ? EXIT_SUCCESS : EXIT_FAILURE;
}
