#pragma once

#include "editor/widgets/KeyDropdownButton.h"

/** The mode dropdown ("Major", "Minor", "PhrD"): the key dropdown's behaviour in a
    wider pill. */
class ModeDropdownButton : public KeyDropdownButton
{
public:
    ModeDropdownButton();
    ~ModeDropdownButton() override;
};
