/*
 * Holds the picture table that BuildPicture turns into templates, and the rule for where each
 * picture's art lies. An entry's order matters twice: palette position gives a colour its number,
 * and area position gives the drawing order, later ones in front. In every entry the first area
 * starts at the page's corner and has number 1, so it is the one GetFirstAreaPos finds for the
 * tutorial hand. An entry with no area of number 1 would send the hand to zero.
 */
#include "games/colouring/pictures.h"

namespace Areas {

// Built at the first call and shared by all later ones. Take the train's Sun, {5, {64, 48}, {138,
// 122}}: number 5 is palette[4], 0xffd23f; its picture's corner lies at (64, 48) and its number 74
// pixels right of and below that corner. Both points are measured from the page's corner, so
// moving an area means changing both. Each number must lie between 1 and the palette's length, and
// here every palette colour is used by at least one area, so no button is without work. SetColors
// gives each colour a button, so a longer palette needs a longer row of buttons.
const std::vector<PictureArt>& Pictures() {
  // Each palette has a dark colour or two, whose buttons show white numbers.
  static const std::vector<PictureArt> pictures{
      {"train",
       {0x8fd3ff, 0x7ccf5a, 0xff5a5f, 0x3a3052, 0xffd23f, 0x2ec4b6},
       "Sounds/colouringTrain",
       {
           {"Sky", 1, {0, 0}, {538, 138}},
           {"Sun", 5, {64, 48}, {138, 122}},
           {"Ground", 2, {0, 508}, {926, 682}},
           {"Boiler", 3, {396, 300}, {562, 394}},
           {"Front", 5, {740, 312}, {798, 406}},
           {"Chimney", 4, {632, 192}, {690, 238}},
           {"Cab", 6, {176, 244}, {362, 410}},
           {"Roof", 3, {144, 164}, {294, 210}},
           {"Window", 5, {216, 260}, {294, 326}},
           {"BigWheel", 4, {196, 420}, {278, 558}},
           {"MiddleWheel", 4, {448, 452}, {558, 542}},
           {"FrontWheel", 4, {616, 452}, {658, 530}}
       }},
      {"station",
       {0x8fd3ff, 0xc7ccd6, 0xe0a866, 0xff5a5f, 0x6e4322, 0x2ec4b6, 0xffd23f, 0x7ccf5a},
       "Sounds/colouringStation",
       {
           {"Sky", 1, {0, 0}, {98, 378}},
           {"Platform", 2, {0, 576}, {494, 686}},
           {"Wall", 3, {176, 300}, {374, 534}},
           {"Roof", 4, {128, 176}, {358, 242}},
           {"ClockRing", 6, {400, 120}, {522, 166}},
           {"Door", 5, {416, 352}, {494, 430}},
           {"LeftWindow", 7, {228, 352}, {274, 422}},
           {"RightWindow", 7, {612, 352}, {726, 422}},
           {"Bench", 8, {732, 500}, {850, 538}}
       }},
      {"balloon",
       {0x8fd3ff, 0xff5a5f, 0xffd23f, 0x6e4322, 0x7ccf5a, 0xff9f1c, 0x8e6cef, 0x24603c},
       "Sounds/colouringBalloon",
       {
           {"Sky", 1, {0, 0}, {838, 378}},
           {"Sun", 6, {756, 56}, {838, 138}},
           {"FarHill", 5, {0, 512}, {638, 586}},
           {"NearHill", 8, {0, 616}, {378, 690}},
           {"LeftStripe", 2, {284, 44}, {326, 262}},
           {"RightStripe", 2, {556, 44}, {674, 262}},
           {"MiddleStripe", 3, {360, 36}, {498, 258}},
           {"Band", 7, {408, 468}, {498, 506}},
           {"Basket", 4, {408, 556}, {498, 630}}
       }},
      {"duck",
       {0x8fd3ff, 0x23396e, 0xffd23f, 0xff9f1c, 0x24603c, 0x7ccf5a, 0x8a5a2e},
       "Sounds/colouringDuck",
       {
           {"Sky", 1, {0, 0}, {654, 194}},
           {"Grass", 6, {0, 332}, {82, 670}},
           {"Pond", 2, {64, 404}, {622, 590}},
           {"LeftReeds", 5, {72, 252}, {110, 382}},
           {"Cattails", 7, {76, 128}, {114, 218}},
           {"LilyPad", 5, {688, 488}, {838, 550}},
           {"Body", 3, {304, 352}, {382, 510}},
           {"Head", 3, {288, 232}, {390, 354}},
           {"Wing", 4, {388, 420}, {470, 462}},
           {"Beak", 4, {204, 296}, {270, 342}}
       }},
      {"house",
       {0x8fd3ff, 0x7ccf5a, 0xffd23f, 0xff5a5f, 0x23396e, 0xff8fc7, 0x8a5a2e, 0x24603c},
       "Sounds/colouringHouse",
       {
           {"Sky", 1, {0, 0}, {142, 138}},
           {"Garden", 2, {0, 536}, {906, 662}},
           {"Chimney", 4, {464, 96}, {510, 158}},
           {"Wall", 3, {176, 304}, {270, 510}},
           {"Roof", 4, {136, 116}, {386, 230}},
           {"Door", 5, {328, 400}, {382, 458}},
           {"LeftWindow", 1, {208, 340}, {266, 394}},
           {"RightWindow", 1, {456, 340}, {510, 394}},
           {"Trunk", 7, {748, 424}, {802, 550}},
           {"Leaves", 8, {664, 172}, {810, 322}},
           {"LeftFlower", 6, {36, 548}, {90, 602}},
           {"RightFlower", 6, {596, 572}, {650, 626}}
       }},
      {"fish",
       {0x8fd3ff, 0xe6b27a, 0xff9f1c, 0x8e6cef, 0xff5a5f, 0x24603c},
       "Sounds/colouringFish",
       {
           {"Water", 1, {0, 0}, {262, 150}},
           {"Sand", 2, {0, 592}, {410, 678}},
           {"LeftWeed", 6, {84, 276}, {138, 550}},
           {"RightWeed", 6, {804, 284}, {862, 550}},
           {"Tail", 5, {140, 252}, {202, 374}},
           {"TopFin", 5, {364, 168}, {470, 210}},
           {"Body", 3, {252, 224}, {354, 374}},
           {"FrontStripe", 4, {528, 228}, {594, 342}},
           {"BackStripe", 4, {388, 232}, {462, 374}}
       }},
      {"rocket",
       {0x3a3052, 0xff9f1c, 0xc7ccd6, 0xff5a5f, 0x8fd3ff, 0xffd23f, 0x8e6cef},
       "Sounds/colouringRocket",
       {
           {"Space", 1, {0, 0}, {322, 602}},
           {"Planet", 2, {92, 248}, {234, 414}},
           {"PlanetRing", 7, {32, 268}, {102, 378}},
           {"Flame", 6, {528, 548}, {598, 630}},
           {"LeftFin", 4, {436, 384}, {478, 494}},
           {"RightFin", 4, {688, 384}, {722, 490}},
           {"Hull", 3, {484, 40}, {578, 442}},
           {"Nose", 4, {504, 40}, {598, 134}},
           {"Porthole", 5, {528, 240}, {598, 310}}
       }},
      {"cake",
       {0xcdb8ff, 0x8a5a2e, 0x8fd3ff, 0x6e4322, 0xffd23f, 0xff8fc7, 0xff5a5f, 0x2ec4b6},
       "Sounds/colouringCake",
       {
           {"Wall", 1, {0, 0}, {174, 170}},
           {"Table", 2, {0, 564}, {102, 662}},
           {"Plate", 3, {152, 536}, {494, 614}},
           {"BottomLayer", 4, {228, 400}, {486, 502}},
           {"TopLayer", 5, {288, 312}, {498, 378}},
           {"Icing", 6, {284, 244}, {466, 298}},
           {"LeftCandle", 8, {332, 140}, {374, 206}},
           {"MiddleCandle", 8, {456, 120}, {498, 198}},
           {"RightCandle", 8, {580, 140}, {626, 206}},
           {"Cherry", 7, {700, 404}, {762, 522}}
       }}
  };
  // The table is static and const, so references to its entries stay good after the call and
  // nothing needs copying.
  return pictures;
}

// The name is also the folder, so renaming a picture means renaming its folder. The closing slash
// is needed because BuildPicture appends file names directly: "train" gives
// "games/colouring/train/", then "games/colouring/train/outline". The first piece is made a
// std::string because two plain character pointers cannot be added.
std::string ArtFolder(const PictureArt& picture) { return std::string("games/colouring/") + picture.name + "/"; }

}  // namespace Areas
