// Main's shared sounds, loaded from the cooked assets: the effects of Sounds/ and the end and
// congratulation narrations (named in the first language; the sound manager plays the player's).
#pragma once

class Main;

void LoadSharedSounds(Main& main);
