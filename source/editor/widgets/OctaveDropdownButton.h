#pragma once

#include "editor/widgets/KeyDropdownButton.h"

/** The octave dropdown ("-3" to "+3"): the key dropdown's behaviour in the wide pill,
    its text kept clear of the two arrow buttons that lie over its ends. */
class OctaveDropdownButton : public KeyDropdownButton
{
public:
    OctaveDropdownButton();
    ~OctaveDropdownButton() override;
};
