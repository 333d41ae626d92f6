#include "editor/widgets/WidgetAssets.h"

juce::Image WidgetAssets::image (const char* data, int size)
{
    return juce::ImageCache::getFromMemory (data, size);
}

std::unique_ptr<juce::Drawable> WidgetAssets::shape (const char* data, int size)
{
    if (data == nullptr || size <= 0)
        return nullptr;

    return juce::Drawable::createFromImageData (data, (size_t) size);
}
