// Every widget in every state on one sheet, rendered to a PNG that a person can look
// at (a copy is kept as docs/widgets.png); each cell's look is checked at a few pixels.

#include "editor/widgets/WidgetSheet.h"

#include <gtest/gtest.h>

using widget_test::CellPixels;
using widget_test::WidgetSheet;

TEST (WidgetSheet, EveryWidgetInEveryStateLooksAsItShould)
{
    WidgetSheet sheet;
    const auto image = sheet.createComponentSnapshot (sheet.getLocalBounds(), true, WidgetSheet::renderScale);

    const juce::File file (OMBRELUNE_WIDGET_SHEET);
    file.deleteFile();
    {
        juce::FileOutputStream out (file);
        ASSERT_TRUE (out.openedOk());
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
    }

    int cells = 0;

    for (const auto& row : sheet.rows)
    {
        const auto& first = *row.cells.front().widget;
        const CellPixels rest (image, first.getBounds(), WidgetSheet::renderScale);

        for (const auto& cell : row.cells)
        {
            const CellPixels pixels (image, cell.widget->getBounds(), WidgetSheet::renderScale);
            EXPECT_FALSE (cell.checks.empty());

            for (const auto& check : cell.checks)
                EXPECT_TRUE (check.holds (pixels, rest)) << row.title << ", " << cell.caption << ": " << check.what;

            ++cells;
        }
    }

    EXPECT_GT (cells, 100);
}
