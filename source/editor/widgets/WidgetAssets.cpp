/*
 * Decodes embedded picture data, sharing each PNG through one locked map while building a new
 * drawable for each shape call.
 */
#include "editor/widgets/WidgetAssets.h"

#include <map>

namespace
{
/** The decoded pictures, by the address of their embedded data. */
class DecodedImages : public juce::DeletedAtShutdown
{
public:
    // Clears the singleton's pointer, so that a later getInstance builds a fresh cache instead of
    // returning the deleted one.
    ~DecodedImages() override { clearSingletonInstance(); }

    juce::Image get (const char* data, int size)
    {
        const juce::ScopedLock sl (lock);
        auto found = images.find (data);

        // A failed decode is stored too, as an invalid image, and is not tried again.
        if (found == images.end())
            found = images.emplace (data, juce::ImageFileFormat::loadFrom (data, (size_t) size)).first;

        return found->second;
    }

    JUCE_DECLARE_SINGLETON (DecodedImages, false)

private:
    juce::CriticalSection lock;
    std::map<const char*, juce::Image> images;
};

JUCE_IMPLEMENT_SINGLETON (DecodedImages)
} // namespace

juce::Image WidgetAssets::image (const char* data, int size)
{
    if (data == nullptr || size <= 0)
        return {};

    return DecodedImages::getInstance()->get (data, size);
}

std::unique_ptr<juce::Drawable> WidgetAssets::shape (const char* data, int size)
{
    if (data == nullptr || size <= 0)
        return nullptr;

    return juce::Drawable::createFromImageData (data, (size_t) size);
}
