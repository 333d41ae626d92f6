// The interface typeface: made from the embedded font, shared, and its fallback.

#include "editor/HouseTypeface.h"

#include <BinaryData.h>

#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

TEST (HouseTypeface, IsTheEmbeddedMontserratMedium)
{
    // The first holder of a SharedResourcePointer creates the object and the last one deletes it,
    // so the house typeface lives at least as long as this local.
    const juce::SharedResourcePointer<HouseTypeface> house;
    const auto face = house->getTypeface();

    ASSERT_NE (face, nullptr);
    EXPECT_EQ (face->getName(), "Montserrat");
    EXPECT_EQ (face->getStyle(), "Medium");

    const auto font = house->font (12.72f);
    // The font has to carry the same typeface object, not one the platform looked up again by
    // name.
    EXPECT_EQ (font.getTypefacePtr(), face);
    EXPECT_FLOAT_EQ (font.getHeight(), 12.72f);
}

TEST (HouseTypeface, EveryHolderSharesOneTypeface)
{
    const juce::SharedResourcePointer<HouseTypeface> first;
    const juce::SharedResourcePointer<HouseTypeface> second;

    EXPECT_EQ (&first.get(), &second.get());
    EXPECT_EQ (first->getTypeface(), second->getTypeface());
}

TEST (HouseTypeface, HeightsAreLimited)
{
    const juce::SharedResourcePointer<HouseTypeface> house;

    // Each pair is the height asked for and the height given. Heights are held between 0.1 and
    // 10000, so -3 becomes 0.1, 20000 becomes 10000 and 17 passes unchanged.
    for (const auto& [asked, given] : { std::pair { 0.0f, 0.1f }, std::pair { -3.0f, 0.1f }, std::pair { 20000.0f, 10000.0f }, std::pair { 17.0f, 17.0f } })
    {
        EXPECT_FLOAT_EQ (house->font (asked).getHeight(), given) << asked;

        // Lives until the end of the loop body, so the check above it runs with the typeface and
        // the one below on the fallback, which must keep the same limits.
        const HouseTypeface::ScopedUnavailable unavailable;
        EXPECT_FLOAT_EQ (house->font (asked).getHeight(), given) << asked;
    }
}

TEST (HouseTypeface, WithoutTheTypefaceFontsAreTheDefaultPlainFont)
{
    const juce::SharedResourcePointer<HouseTypeface> house;

    {
        const HouseTypeface::ScopedUnavailable unavailable;
        EXPECT_EQ (house->getTypeface(), nullptr);

        const auto font = house->font (11.2f);
        EXPECT_EQ (font.getTypefaceName(), juce::Font::getDefaultSansSerifFontName());
        EXPECT_EQ (font.getStyleFlags(), juce::Font::plain);
        EXPECT_FLOAT_EQ (font.getHeight(), 11.2f);
    }

    // The same holder has its typeface back as soon as the scope ends.
    EXPECT_NE (house->getTypeface(), nullptr);
}

TEST (HouseTypeface, OnlyFontDataReachesThePlatformLoader)
{
    const char notAFont[] = "<svg xmlns=\"http://www.w3.org/2000/svg\"/>";

    EXPECT_EQ (HouseTypeface::fromFontData (nullptr, 1000), nullptr);
    EXPECT_EQ (HouseTypeface::fromFontData (BinaryData::Montserrat_500Medium_ttf, 0), nullptr);
    // Four bytes of a real font: a correct beginning is not enough when the rest is cut off.
    EXPECT_EQ (HouseTypeface::fromFontData (BinaryData::Montserrat_500Medium_ttf, 4), nullptr);
    EXPECT_EQ (HouseTypeface::fromFontData (notAFont, sizeof (notAFont)), nullptr);
    EXPECT_EQ (HouseTypeface::fromFontData (BinaryData::face_pill_png, (size_t) BinaryData::face_pill_pngSize), nullptr);
    EXPECT_NE (HouseTypeface::fromFontData (BinaryData::Montserrat_500Medium_ttf, (size_t) BinaryData::Montserrat_500Medium_ttfSize), nullptr);
}
