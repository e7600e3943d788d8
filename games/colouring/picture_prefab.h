// Builds the switched-off template of one colouring picture from its art (pictures.h):
//
//   <name>         Draw; stretched over its parent, the page kArtSize scaled to fit it
//     Outline      the page before colouring: an Area that is not paintable
//     Area0 ...    one per paintable area, back to front: its picture where it lies on the page
//       Number     the number marker, where the art puts it
//         Label    the number
#pragma once

namespace engine {
class GameObject;
}

namespace Areas {

struct PictureArt;

// The template under parent; markerSize is the number marker's diameter, canvas units.
engine::GameObject* BuildPicture(const PictureArt& art, engine::GameObject* parent, float markerSize);

}  // namespace Areas
