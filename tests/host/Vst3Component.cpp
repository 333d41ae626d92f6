/*
 * Gets the VST3 component by passing JUCE a local visitor that records the pointer it is shown.
 */
#include "Vst3Component.h"

Steinberg::Vst::IComponent* findVst3Component (juce::AudioPluginInstance& plugin)
{
    struct ComponentFinder : public juce::ExtensionsVisitor
    {
        void visitVST3Client (const VST3Client& client) override { component = client.getIComponentPtr(); }

        // Stays null if the VST3 callback is never made.
        Steinberg::Vst::IComponent* component = nullptr;
    };

    ComponentFinder finder;
    plugin.getExtensions (finder);
    return finder.component;
}
