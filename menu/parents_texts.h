// Every label of the grown-ups' corner, in the ten languages.
#pragma once
#include "localization/autotranslated_text.h"

namespace Menu::ParentsTexts {

extern const AutotranslatedText::Table Title, Music, Effects, Voices, Language, Adverts, Privacy, MoreApps, Hold,
    Erased, Played, Game, Finished, LastPlayed, NothingPlayed, Paintings, NoPaintings;

}  // namespace Menu::ParentsTexts
