/*
 * Moves a falling note each frame and removes it when it is hit or drops below the key line;
 * speed, colours and line come from the shared controller handle, without which it stays where it
 * is.
 */
#include "games/piano/note.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "games/piano/controller.h"

namespace Piano {

void Note::SetId(int newId) {
  id                = newId;
  Controller* owner = controller.Get();
  // An id outside the colour list is still stored, but the disc keeps its old colour.
  if (auto* disc = gameObject().GetComponent<engine::SpriteRenderer>(); disc && owner && id >= 0 &&
                                                                         id < int(owner->noteColors.size()))
    disc->color = owner->noteColors[std::size_t(id)];
  engine::GameObject* first = gameObject().child(0);
  auto* symbol = first ? first->GetComponent<engine::SpriteRenderer>() : nullptr;
  if (symbol && !noteSprites.empty())
    symbol->sprite = noteSprites[std::size_t(engine::Random::Range(0, int(noteSprites.size())))];
}

void Note::Play() {
  engine::Log::Info("Note played");
  engine::GameObject::Destroy(&gameObject());
}

void Note::Update() {
  Controller* owner = controller.Get();
  if (!owner) return;
  engine::Vec3 at = transform().position();
  at.y -= owner->noteSpeed * engine::Time::deltaTime();
  transform().SetPosition(at);
  if (at.y < owner->keyLine()) {
    // Comes before Destroy so that the controller is handed a note that still exists.
    owner->RemoveNote(*this);
    engine::GameObject::Destroy(&gameObject());
  }
}

}  // namespace Piano
