#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace rv {

// The text form of the preference store, apart from any file: what the bytes of a saved file
// load as, and the text a store is saved as. Whatever Write gives, Read takes back whole and
// equal, so the store never writes a file it would refuse at the next start.
class PreferencesText {
public:
    // A number that none of the store's types holds (a whole number beyond 32 bits, a float
    // beyond float range): kept as its JSON text and written back as it stood, so that nothing
    // in the file is lost for being out of reach.
    struct KeptNumber {
        std::string json;
        bool operator==(const KeptNumber&) const = default;
    };
    using Stored = std::variant<int, float, std::string, KeptNumber>;
    using Entries = std::map<std::string, Stored, std::less<>>;

    // A value of a type the store never writes (true, null, a list, an object, a number beyond
    // any float), left out of what loads.
    struct Unreadable {
        std::string key;
        std::string json;  // the value as it stood, cut short when long
    };

    struct Contents {
        bool isObject = false;  // false: the text is not one complete JSON object, nothing loads
        Entries entries;
        std::vector<Unreadable> unreadable;
    };

    static Contents Read(std::string_view text);
    static std::string Write(const Entries& entries);
    // A value as a message shows it: JSON, with any control character escaped.
    static std::string Show(const Stored& value);
};

}  // namespace rv
