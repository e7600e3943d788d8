// railbury_jigsaw_cut IN.cut OUT_DIR: writes, for every size of a cut file, the SVG pictures of
// its pieces' masks and outlines, its board lines and size symbol, and its pieces' index
// (OUT_DIR/size<i>/), then the index of the sizes (OUT_DIR/sizes.json).
#include <filesystem>
#include <fstream>
#include <iostream>

#include "tools/cook/jigsaw_cut.h"

namespace {

bool Write(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path);
  out << text;
  if (out) return true;
  std::cerr << "error: cannot write " << path.string() << "\n";
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: railbury_jigsaw_cut IN.cut OUT_DIR\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "error: cannot read " << argv[1] << "\n";
    return 1;
  }
  try {
    const cook::CutPlan plan = cook::ParseCutPlan(in, argv[1]);
    const std::filesystem::path out = argv[2];
    for (std::size_t i = 0; i < plan.sizes.size(); ++i) {
      const cook::CutSize&        size = plan.sizes[i];
      const std::filesystem::path dir  = out / ("size" + std::to_string(i));
      std::filesystem::create_directories(dir);
      bool ok = Write(dir / "pieces.json", cook::PiecesJson(size, plan.width, plan.height)) &&
                Write(dir / "lines.svg", cook::LinesSvg(size, plan.width, plan.height)) &&
                Write(dir / "symbol.svg", cook::SymbolSvg(size, plan.width, plan.height));
      for (const cook::CutPiece& piece : size.pieces)
        ok = ok && Write(dir / ("mask" + std::to_string(piece.id) + ".svg"), cook::MaskSvg(piece)) &&
             Write(dir / ("edge" + std::to_string(piece.id) + ".svg"), cook::EdgeSvg(piece));
      if (!ok) return 1;
    }
    if (!Write(out / "sizes.json", cook::SizesJson(plan))) return 1;
  } catch (const cook::CutError& e) {
    std::cerr << "error: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
