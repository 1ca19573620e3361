#pragma once
#include <ostream>

#include "engine/PreferencesText.h"

namespace rv {

// Lets a failed comparison of stored values show a kept number as its text.
inline void PrintTo(const PreferencesText::KeptNumber& kept, std::ostream* out) { *out << "kept " << kept.json; }

}  // namespace rv
