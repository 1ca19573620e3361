#pragma once

namespace rv {

// What a distance beyond either end of a path means. Loop wraps it round (the natural choice for
// a closed track), Reverse bounces back and forth between the ends, Stop holds at the nearer end.
enum class EndOfPathInstruction { Loop, Reverse, Stop };

}  // namespace rv
