#include "game/progress/CoinValue.h"

#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "game/progress/StorageManager.h"
#include "platform/Platform.h"

namespace rv {
namespace {

// Powers of a thousand in single precision, as the count is compared and divided in it.
constexpr std::array<float, CoinValue::kSuffixes.size()> kThousands = {1e3f,  1e6f,  1e9f,  1e12f,
                                                                       1e15f, 1e18f, 1e21f, 1e24f};

}  // namespace

void CoinValue::Start() {
    coinValue = GetComponent<Text>();
    UpdateCoinValue();
}

// The letter is chosen before the quotient is rounded, so 999,950 reads 1,000.0K; and the count
// is a float first, so counts within 32 of a billion already read 1.0G.
std::string CoinValue::FormatCoinValue(int number) {
    const float x = static_cast<float>(number);
    for (int i = static_cast<int>(kThousands.size()) - 1; i >= 0; --i) {
        const float c = kThousands[i];
        if (x <= -c || x >= c) return Platform::FormatN1(x / c) + kSuffixes[i];
    }
    return std::to_string(number);
}

void CoinValue::UpdateCoinValue() { ShowCoinValue(StorageManager::Instance->coins()); }

void CoinValue::ShowCoinValue(int coins) {
    if (coinValue) coinValue->text = FormatCoinValue(coins);
}

}  // namespace rv
