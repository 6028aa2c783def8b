// Random mutation fuzzer for the configuration file reader and writer (fuzz_run.h:
// budget, seed, report). Exits non-zero on the first broken invariant.
#include <string>
#include <vector>

#include "app/logic/config_file.h"
#include "app/logic/text_codec.h"
#include "fuzz/fuzz_run.h"

namespace {

using app::ConfigRead;
using app::Settings;

using fuzz::Below;
using fuzz::Fail;

// Builds the four starting inputs on the text of a newly created file: the header alone, two
// friends with a blank line between, a multibyte UTF-8 name followed by lines with missing or
// empty fields and a bare LF ending, and 110 friends, which is more than Check lets a read return.
std::string Seed(int which) {
    const std::string header = app::CreatedConfigText();
    switch (which) {
    case 0:
        return header;
    case 1:
        return header + "Al/1.2.3.4/$FFFFFF\r\n\r\nBo/5.6.7.8/$00FF00\r\n";
    case 2:
        return header + "\xD0\x92\xD0\xB0\xD1\x81\xD1\x8F/10.0.0.1/$FF00FF\r\nx/$\r\n/1/$2\n";
    default: {
        std::string many = header;
        for (int i = 0; i < 110; ++i) many += "f" + std::to_string(i) + "/1.1.1." + std::to_string(i) + "/$ABCDEF\r\n";
        return many;
    }
    }
}

// Bytes that matter to the format: separators, number syntax, UTF-8 lead and
// continuation bytes, line ends.
const char kInteresting[] = {'/', '$', ' ', '\t', '\r', '\n', '-', '+', 'x', '0', '1', '9', 'F',
                             '\xD0', '\xC3', '\x80', '\xBF', '\xFF', '\xE2', '\xF0', '\0'};

char RandomByte() {
    // Half the bytes come from kInteresting and half from the whole byte range. sizeof counts all
    // 21 listed elements, so the trailing '\0' is one of the picks.
    if (Below(2)) return kInteresting[Below(sizeof kInteresting)];
    return static_cast<char>(Below(256));
}

// Applies one to eight random edits to the input in place.
void Mutate(std::string& s) {
    const int rounds = 1 + static_cast<int>(Below(8));
    for (int r = 0; r < rounds; ++r) {
        switch (Below(7)) {
        case 0:  // replace a byte
            if (!s.empty()) s[Below(s.size())] = RandomByte();
            break;
        case 1:  // insert a byte
            // The insertion point runs from 0 to size(), so a byte can also land after the last
            // one.
            s.insert(s.begin() + static_cast<std::ptrdiff_t>(Below(s.size() + 1)), RandomByte());
            break;
        case 2:  // erase a range
            if (!s.empty()) {
                const std::size_t at = Below(s.size());
                // At is below size(), so at least one byte remains from at onward. The erased
                // length is 1 up to the smaller of 16 and the bytes left, so it cannot run past
                // the end.
                s.erase(at, 1 + Below(std::min<std::size_t>(16, s.size() - at)));
            }
            break;
        case 3:  // insert a separator pair
            s.insert(Below(s.size() + 1), Below(2) ? "/$" : "//");
            break;
        case 4:  // duplicate a slice (whole lines or parts)
            if (!s.empty()) {
                const std::size_t at = Below(s.size());
                // substr clamps the length, so a slice taken near the end comes out shorter than
                // the drawn 1..64 bytes.
                const std::string slice = s.substr(at, 1 + Below(64));
                s.insert(Below(s.size() + 1), slice);
            }
            break;
        case 5:  // truncate
            // The new size runs from 0 to size(), so the input may be emptied or left whole.
            s.resize(Below(s.size() + 1));
            break;
        case 6:  // a number that may overflow or be hex
            s.insert(Below(s.size() + 1), Below(2) ? "$FFFFFFFF" : "-2147483649");
            break;
        }
    }
    // Caps the input at 16384 bytes, because kept mutants are mutated again and repeated slice
    // copies would otherwise keep growing.
    if (s.size() > 16384) s.resize(16384);
}

// Passes FontSize and EventsAside through their FromFile conversions. Writing the file and
// comparing the rewrite both use these converted values, not the raw values read.
Settings AfterFirstShow(Settings s) {
    s.FontSize = app::FontSizeFromFile(s.FontSize);
    s.EventsAside = app::EventsAsideFromFile(s.EventsAside);
    return s;
}

// Every input, whatever its bytes, must first read within the limits. Writing those settings and
// reading the result back must then give no errors, the same friends and the same settings. A
// second write must match the first byte for byte.
void Check(const std::string& input) {
    const auto& codec = app::Windows1251Codec();
    const ConfigRead first = app::ReadConfigText(input, codec);
    const Settings& s = first.settings;
    if (first.friends.size() > app::kMaxFriends) Fail("more than 100 friends", input);
    if (s.UserColor.size() != 6) Fail("user colour not 6 characters", input);
    if (s.FontSize < 0 || s.FontSize > 1) Fail("font size out of 0..1", input);
    if (s.FontBold > 1) Fail("bold out of 0..1", input);
    if (s.BlackLayerAlpha < 1 || s.BlackLayerAlpha > 255) Fail("alpha out of 1..255", input);
    // Allows at most one error for each of the 18 number lines.
    if (first.errors.size() > 18) Fail("more errors than number lines", input);
    for (const auto& f : first.friends)
        if (f.Name.find('/') != std::string::npos) Fail("friend name holds '/'", input);

    const Settings running = AfterFirstShow(s);
    // The user name is passed from the first read's settings, next to the converted settings.
    const std::string written = app::WriteConfigText(running, s.UserName, first.friends, codec);
    const ConfigRead second = app::ReadConfigText(written, codec);
    if (!second.errors.empty()) Fail("rewritten file has bad values", input);
    if (second.friends != first.friends) Fail("friends changed by a rewrite", input);
    if (AfterFirstShow(second.settings) != running) Fail("settings changed by a rewrite", input);
    if (app::WriteConfigText(AfterFirstShow(second.settings), second.settings.UserName, second.friends, codec) !=
        written)
        Fail("second rewrite differs", input);
}

}  // namespace

int main(int argc, char** argv) {
    const double budget = fuzz::Start("config", argc, argv);

    std::vector<std::string> corpus;
    for (int i = 0; i < 4; ++i) corpus.push_back(Seed(i));
    // Checks the unmutated seeds first, so a seed that already breaks an invariant is reported as
    // itself.
    for (const auto& c : corpus) Check(c);

    const long runs = fuzz::RunFor(budget, [&] {
        std::string input = corpus[Below(corpus.size())];
        Mutate(input);
        Check(input);
        // Keep some mutants as parents so mutations pile up; bounded corpus size.
        if (Below(16) == 0) {
            // Appends until there are 256 entries, then overwrites a random entry from index 4 up.
            // The four seeds at the front therefore stay in the corpus.
            if (corpus.size() < 256) corpus.push_back(std::move(input));
            else corpus[4 + Below(corpus.size() - 4)] = std::move(input);
        }
    });
    fuzz::Finish(runs, "inputs");
    return 0;
}
