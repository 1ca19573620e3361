#pragma once
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace rv {

class Text;

// A coin counter: shows the stored coins in their short form, plain digits below a thousand,
// then one decimal and a letter (1.5K, 2.0M, 2.1G).
class CoinValue : public Component {
public:
    // Index i stands for 1000^(i+1); a 32-bit count never gets past "G".
    static constexpr std::array<const char*, 8> kSuffixes = {"K", "M", "G", "T", "P", "E", "Z", "Y"};

    Ref<Text> coinValue;

    void Start() override;

    static std::string FormatCoinValue(int number);
    void UpdateCoinValue();
    // For a count that runs up on screen ahead of the store, as the level reward does.
    void ShowCoinValue(int coins);
};

}  // namespace rv
