// The five persistent singletons at the top level of the first scene, in start-up order:
// Main (with the build's settings and the sound channels' template), Transition, Fade,
// Desplegable and Congratulations. Later copies, when a scene carrying them opens again,
// destroy themselves.
#pragma once

void CreateSingletons();
