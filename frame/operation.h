// One arithmetic exercise: x, y and z, for example the addition x + y = z.
#pragma once

namespace Quillory {

struct Operation {
  int x = 0, y = 0, z = 0;
  Operation() = default;
  Operation(int x_, int y_, int z_) : x(x_), y(y_), z(z_) {}
  bool operator==(const Operation&) const = default;
};

}  // namespace Quillory
