/*
 * Draws a message panel over its parent, makes the web addresses in the text clickable and closes
 * on a button, Escape or a click beside the panel. Construction follows a fixed order: the text is
 * capped, findLinks records ranges in the capped text, and layoutMessage colours those ranges and
 * turns them into boxes. Painting, hit testing and button placement all start from getPanelBounds,
 * so they agree at whatever size the parent gives. Closing ends in dismiss, which only detaches
 * the component.
 */
#include "editor/CustomAlertWindow.h"

#include "editor/LinkLauncher.h"

namespace
{
constexpr int inset = 20;
constexpr int titleTop = 10;
constexpr int titleBoxHeight = 20;
constexpr int messageTop = 50;
// What the panel needs beyond its text: a layout 60 px high gives a panel of 170 px, with the
// button row from 130 to 160 px.
constexpr int panelExtraHeight = 110;
constexpr int buttonWidth = 90;
constexpr int buttonHeight = 30;
constexpr int buttonGap = 20;
constexpr int buttonRowFromBottom = 40;

bool isLinkEnd (juce::juce_wchar c)
{
    // The 0 is what message[end] yields at the end of the text; without it the scan in findLinks
    // would run past a link that closes the message.
    return c == 0 || c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
} // namespace

CustomAlertWindow::CustomAlertWindow (const juce::String& titleText,
                                      const juce::String& messageText,
                                      const juce::Array<AlertButton>& alertButtons,
                                      const juce::Font& panelFont,
                                      const LinkFilter& isClickable)
    : title (titleText),
      message (capMessage (messageText)),
      font (panelFont)
{
    // The dimming colour is half transparent, so the parent has to be painted underneath.
    setOpaque (false);
    setWantsKeyboardFocus (true);
    findLinks (isClickable != nullptr ? isClickable : LinkFilter (LinkLauncher::isOpenable));
    layoutMessage();
    panelHeight = (int) messageLayout->getHeight() + panelExtraHeight;

    for (auto& button : alertButtons)
        addButton (button.label, button.onClick);

    if (alertButtons.isEmpty())
        addButton ("OK", {});
}

CustomAlertWindow::~CustomAlertWindow() = default;

juce::String CustomAlertWindow::capMessage (const juce::String& text)
{
    if (text.length() <= maxMessageLength)
        return text;

    const auto ellipsis = juce::String::charToString (0x2026);
    const auto cut = text.substring (0, maxMessageLength);
    const auto lastBreak = cut.lastIndexOfAnyOf (" \t\r\n");

    // At a word break every address before it stays whole. Without one, the
    // ellipsis joins the last word, which no address check accepts.
    if (lastBreak > 0)
        return cut.substring (0, lastBreak).trimEnd() + " " + ellipsis;

    return cut + ellipsis;
}

void CustomAlertWindow::findLinks (const LinkFilter& isClickable)
{
    for (int start = message.indexOfIgnoreCase ("http"); start >= 0;)
    {
        auto end = start;

        while (! isLinkEnd (message[end]))
            ++end;

        const auto url = message.substring (start, end);

        if (isClickable (url))
            links.add ({ url, { start, end }, {} });

        // Resuming behind the whole word means that an address containing a second "http" is
        // tested once, as one address. Characters before "http" in the word stay plain text;
        // punctuation after it belongs to the address handed to the filter.
        start = message.indexOfIgnoreCase (end, "http");
    }
}

void CustomAlertWindow::layoutMessage()
{
    const auto messageFont = font.withHeight (messageHeight);
    juce::AttributedString text;
    text.setJustification (juce::Justification::centred);

    const auto appendPlain = [&] (int from, int to)
    {
        if (to > from)
            text.append (message.substring (from, to), messageFont, juce::Colour (messageColour));
    };

    // With one link at 10 to 20 in a message of 30 characters, the pieces are 0 to 10 plain, 10 to
    // 20 as link and 20 to 30 plain.
    int position = 0;

    for (auto& link : links)
    {
        appendPlain (position, link.range.getStart());
        text.append (link.url, messageFont, juce::Colour (linkColour));
        position = link.range.getEnd();
    }

    appendPlain (position, message.length());

    messageLayout = std::make_unique<juce::TextLayout>();
    messageLayout->createLayout (text, (float) (panelWidth - 2 * inset));

    // The boxes depend on where the lines break, so they can be filled in only after createLayout.
    for (auto& link : links)
        link.bounds = boxAround (link.range);
}

juce::Rectangle<float> CustomAlertWindow::boxAround (juce::Range<int> characters) const
{
    // The layout leaves white space out of its runs, so a glyph's index says
    // nothing about its character's; each link is a run of its own (it differs in
    // colour from its neighbours and holds no white space), found by its range.
    juce::Rectangle<float> box;

    for (auto& line : *messageLayout)
    {
        for (auto* run : line.runs)
        {
            // A run without glyphs has no first or last glyph to measure from below.
            if (run->glyphs.isEmpty() || run->stringRange.getIntersectionWith (characters).isEmpty())
                continue;

            const auto left = line.lineOrigin.x + run->glyphs.getReference (0).anchor.x;
            const auto& last = run->glyphs.getReference (run->glyphs.size() - 1);
            const auto right = line.lineOrigin.x + last.anchor.x + last.width;
            const juce::Rectangle<float> runBox (left,
                                                 line.lineOrigin.y - line.ascent,
                                                 right - left,
                                                 line.ascent + line.descent);
            // A link spread over several lines gets one box around all its runs, which can take in
            // neighbouring text on those lines.
            box = box.isEmpty() ? runBox : box.getUnion (runBox);
        }
    }

    return box;
}

void CustomAlertWindow::addButton (const juce::String& label, std::function<void()> action)
{
    auto* button = buttons.add (std::make_unique<juce::TextButton> (label));
    button->setComponentID ("alertWindowButton");
    button->setColour (juce::TextButton::buttonColourId, juce::Colour (panelColour));
    button->setColour (juce::TextButton::textColourOffId, juce::Colours::white);
    button->onClick = [this, action = std::move (action)]
    {
        // Copied first: an action may replace this alert, and whoever then
        // destroys it at once would take this lambda with it.
        const auto actionToRun = action;
        const SafePointer<CustomAlertWindow> self (this);

        if (actionToRun != nullptr)
            actionToRun();

        // The pointer is null if the action led to this window's destruction. If the action only
        // replaced the alert, it has no parent any more and dismiss does nothing.
        if (self != nullptr)
            self->dismiss();
    };
    addAndMakeVisible (button);
}

void CustomAlertWindow::dismiss()
{
    if (auto* parent = getParentComponent())
        parent->removeChildComponent (this);
}

juce::Rectangle<int> CustomAlertWindow::getPanelBounds() const
{
    // In a parent of 900 x 600 px, a panel 170 px high lies at x = 450 - 225 = 225 and y = 300 -
    // 85 = 215.
    return { getWidth() / 2 - panelWidth / 2, getHeight() / 2 - panelHeight / 2, panelWidth, panelHeight };
}

juce::Rectangle<int> CustomAlertWindow::getMessageBox() const
{
    const auto panel = getPanelBounds();
    return { panel.getX() + inset, panel.getY() + messageTop, panelWidth - 2 * inset, panelHeight - panelExtraHeight - 10 };
}

juce::Point<float> CustomAlertWindow::getMessageOrigin() const
{
    // Where TextLayout::draw puts the layout: its own justification in the box.
    const juce::Rectangle<float> size (messageLayout->getWidth(), messageLayout->getHeight());
    // Must use the same box and justification as the draw call in paint, or the clickable areas
    // drift away from the visible links.
    return juce::Justification (juce::Justification::centred).appliedToRectangle (size, getMessageBox().toFloat()).getPosition();
}

const AlertLink* CustomAlertWindow::linkAt (juce::Point<int> position) const
{
    // The link boxes are relative to the layout's origin, while the mouse position is relative to
    // this component.
    const auto point = position.toFloat() - getMessageOrigin();

    for (auto& link : links)
        if (link.bounds.contains (point))
            return &link;

    return nullptr;
}

void CustomAlertWindow::mouseMove (const juce::MouseEvent& event)
{
    const auto position = event.getPosition();

    if (! getPanelBounds().contains (position))
        return;

    setMouseCursor (linkAt (position) != nullptr ? juce::MouseCursor::PointingHandCursor
                                                 : juce::MouseCursor::NormalCursor);
}

void CustomAlertWindow::mouseDown (const juce::MouseEvent& event)
{
    const auto position = event.getPosition();

    if (! getPanelBounds().contains (position))
    {
        dismiss();
        return;
    }

    if (const auto* link = linkAt (position))
    {
        // The callback can replace this alert, so it gets a copy of the address and not a
        // reference into the links array.
        const auto address = link->url;

        if (! LinkLauncher::open (address) && onLinkNotOpened != nullptr)
            onLinkNotOpened (address);
    }
}

bool CustomAlertWindow::keyPressed (const juce::KeyPress& key)
{
    if (key == juce::KeyPress::escapeKey)
    {
        dismiss();
        return true;
    }

    // The editor underneath gets no keys while it is covered, as it gets no
    // clicks; Tab still moves between the buttons.
    return ! key.isKeyCode (juce::KeyPress::tabKey);
}

void CustomAlertWindow::paint (juce::Graphics& g)
{
    const auto panel = getPanelBounds();
    g.fillAll (juce::Colour (dimColour));

    const auto frame = panel.expanded (1).toFloat();
    g.setGradientFill (juce::ColourGradient (juce::Colour (frameStartColour),
                                             frame.getX(),
                                             frame.getCentreY(),
                                             juce::Colour (frameEndColour),
                                             frame.getRight(),
                                             frame.getCentreY(),
                                             false));
    g.fillRect (frame);

    g.setColour (juce::Colour (panelColour));
    // Covers all of the gradient but its outer pixel, which remains as the panel's border.
    g.fillRect (panel);

    g.setColour (juce::Colour (titleColour));
    g.setFont (font.withHeight (titleHeight));
    g.drawText (title,
                panel.getX() + inset,
                panel.getY() + titleTop,
                panelWidth - 2 * inset,
                titleBoxHeight,
                juce::Justification::centred,
                true);

    messageLayout->draw (g, getMessageBox().toFloat());
}

void CustomAlertWindow::resized()
{
    const auto panel = getPanelBounds();
    const auto n = buttons.size();
    // Two buttons take 90 * 2 + 20 = 200 px, so the first starts 20 + 205 - 100 = 125 px from the
    // panel's left edge and the second at 235 px. The constructor adds at least one button, so n
    // is never 0 here.
    const auto rowWidth = buttonWidth * n + buttonGap * (n - 1);
    auto x = panel.getX() + inset + (panelWidth - 2 * inset) / 2 - rowWidth / 2;
    const auto y = panel.getBottom() - buttonRowFromBottom;

    for (auto* button : buttons)
    {
        button->setBounds (x, y, buttonWidth, buttonHeight);
        x += buttonWidth + buttonGap;
    }
}
