/*
 * Starts the lobby's music and welcome, and answers the play button with stars, a sound and the
 * change to the menu scene.
 */
#include "menu/lobby.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "frame/main.h"
#include "frame/transition.h"
#include "level/desplegable.h"
#include "player/wallet.h"
#include "sound/manager_sound.h"

void Lobby::Start() {
  ManagerSound::PlayBackground(BackgroundClip);
  ManagerSound::PlayNarration(LocutionClip);
  if (Desplegable* menu = Desplegable::Instance()) menu->Show();
}

void Lobby::PlayCallback() {
  engine::Camera* camera = engine::Camera::main();
  if (Wallet* wallet = Wallet::instance.Get(); wallet && camera)
    wallet->StarsExplosion(42, camera->ScreenToWorldPoint(engine::Input::pointerPosition()));
  if (Main* main = Main::Instance()) ManagerSound::PlayEffect(main->scorePointsSound);
  engine::Log::Info("Lobby: Go to menu");
  // The stars and the sound do not depend on this, but without a Transition the lobby stays on
  // screen.
  if (Transition* t = Transition::Instance()) t->GoToScene("Menu");
}
