#pragma once

// A sheet of every widget of the window in every state, laid out in rows of cells,
// each cell with the checks that its look must pass once the sheet is rendered.

#include "editor/EditorLNF.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace widget_test
{
/** One cell's widget as it came out in the rendered sheet, in the widget's own
    coordinates. */
class CellPixels
{
public:
    CellPixels (const juce::Image& sheetImage, juce::Rectangle<int> widgetBounds, float sheetScale);

    juce::Colour at (float x, float y) const;
    int width() const { return bounds.getWidth(); }
    int height() const { return bounds.getHeight(); }

    /** The largest red minus blue in the area: how orange or red it gets. */
    int mostOrange (juce::Rectangle<float> area) const;
    int mostRed (juce::Rectangle<float> area) const; // red minus green
    int brightest (juce::Rectangle<float> area) const;
    juce::Rectangle<float> whole() const;

    /** How many pixels differ from the sheet's background. */
    int inked (juce::Rectangle<float> area) const;

private:
    template <typename Measure>
    int largest (juce::Rectangle<float> area, Measure&& measure) const;

    const juce::Image& sheet;
    juce::Rectangle<int> bounds;
    float scale;
};

class WidgetSheet : public juce::Component
{
public:
    struct Check
    {
        std::string what;
        /** Given the cell and the first cell of its row (the widget at rest). */
        std::function<bool (const CellPixels& cell, const CellPixels& rest)> holds;
    };

    struct Cell
    {
        juce::String caption;
        std::unique_ptr<juce::Component> widget;
        std::vector<Check> checks;
        /** Run once the widget is on the sheet (juce::Button resets its own state
            when it is added). */
        std::function<void (juce::Component&)> settle = {};
    };

    struct Row
    {
        juce::String title;
        std::vector<Cell> cells;
    };

    WidgetSheet();
    ~WidgetSheet() override;

    void paint (juce::Graphics&) override;

    std::vector<Row> rows;
    static constexpr float renderScale = 2.0f;
    static inline const juce::Colour background { 0xff1e1e1e };

private:
    void addRow (Row row);
    void layOut();

    juce::SharedResourcePointer<HouseTypeface> houseTypeface;
    EditorLNF lnf;
};
} // namespace widget_test
