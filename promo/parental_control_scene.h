// The parental gate's scene, "ParentalControl": a dimmed backdrop over the scene below, a
// wooden panel with the question and a round keypad (Key0 .. Key9, KeyUndo, KeyCheck) and a
// close key (KeyClose). Opened with ParentalControl::Open.
#pragma once

void RegisterParentalControlScene();  // registers the scene builder under ParentalControl::SceneName
