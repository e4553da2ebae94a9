/*
 * Keeps typed preferences in memory and mirrors them to an XML file. Load fills the store at
 * construction and sets damaged files aside; setters and deletions change memory and mark it
 * dirty; Save writes the whole store and clears the mark on success. Two further flags,
 * lastWriteFailed_ and changedSinceFailure_, stop SaveIfChanged from repeating a failing write
 * when nothing new has happened. The static PlayerPrefs functions forward to the store of the
 * current application.
 */
#include "platform/prefs/player_prefs.hpp"

#include <charconv>
#include <cmath>

#include <pugixml.hpp>

#include "platform/core/application.hpp"
#include "platform/files/files.hpp"
#include "platform/math/math.hpp"

namespace platform {

namespace {
constexpr const char* kRoot = "prefs";

// The whole text must be one number in range: "12" passes, while "12a", " 12", "+12" and an empty
// text fail. On failure out may already hold a partial result, so callers must check the return
// value first.
bool ParseInt(const char* text, int& out) {
    std::string_view s(text);
    auto res = std::from_chars(s.data(), s.data() + s.size(), out);
    return res.ec == std::errc() && res.ptr == s.data() + s.size() && !s.empty();
}

bool ParseFloat(const char* text, float& out) {
    std::string_view s(text);
    auto res = std::from_chars(s.data(), s.data() + s.size(), out);
    // "nan" and "inf" are no volume or sensitivity: a damaged entry.
    return res.ec == std::errc() && res.ptr == s.data() + s.size() && !s.empty() &&
           std::isfinite(out);
}
}  // namespace

// Loading here means getters see the saved values at once, but construction can also move or
// rewrite the file. The parameter is moved from, so Load works on file_.
PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
    Load();
}

// Separates two grades of trouble: unreadable rejects the whole file, while damaged lists single
// items that were skipped beside values that are still good. It touches no store state and leaves
// the reaction to Load.
PreferenceFileContents PreferenceStore::ParseFile(std::string_view text) {
    PreferenceFileContents out;
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) {
        out.unreadable = parsed.description();
        return out;
    }
    pugi::xml_node root = doc.child(kRoot);
    if (!root) {
        out.unreadable = "no <prefs> root";
        return out;
    }
    // Anything the store never writes is damage: the next write would drop it.
    for (pugi::xml_node n : doc.children())
        if (n.type() == pugi::node_element && n != root)
            out.damaged.push_back(std::string("an element <") + n.name() + "> beside the root");
    for (pugi::xml_node n : root.children()) {
        if (n.type() != pugi::node_element) continue;  // text between entries is harmless
        if (std::string_view(n.name()) != "pref") {
            out.damaged.push_back(std::string("an element <") + n.name() + "> in the root");
            continue;
        }
        std::string key = n.attribute("key").value();
        std::string type = n.attribute("type").value();
        // An entry without text gives an empty C string, which is a valid string preference but
        // fails as an int or a float.
        const char* value = n.text().get();
        int i = 0;
        float f = 0;
        if (key.empty()) {
            out.damaged.push_back("an entry without a key");
        } else if (type == "int" && ParseInt(value, i)) {
            // When a key occurs twice the later entry replaces the earlier one, even if their
            // types differ, and this is not reported as damage.
            out.values[key] = i;
        } else if (type == "float" && ParseFloat(value, f)) {
            out.values[key] = f;
        } else if (type == "string") {
            out.values[key] = std::string(value);
        } else {
            // Reached for an unknown type as well as for a known numeric type whose text failed to
            // parse.
            out.damaged.push_back("the preference '" + key + "' has an unreadable value");
        }
    }
    return out;
}

void PreferenceStore::Load() {
    std::error_code ec;
    // symlink_status looks at the link itself, so a link to nothing counts as existing and reaches
    // the check below instead of passing for a first start. That check follows links, so a link to
    // a regular file is accepted.
    if (file_.empty() || !std::filesystem::exists(std::filesystem::symlink_status(file_, ec)))
        return;
    if (!std::filesystem::is_regular_file(file_, ec)) {
        // A folder, a device or a link to nothing: not ours to read, move or replace.
        Debug::LogError("The preference file " + file_.string() +
                        " is not a regular file; it is left as it is, the preferences start "
                        "empty and cannot be saved while it is there.");
        return;
    }
    std::string why;
    auto text = ReadWholeFile(file_, &why, kMaxFileBytes);
    PreferenceFileContents contents;
    // A failed read and a failed parse both end up in contents.unreadable, so one branch below
    // handles both.
    if (text)
        contents = ParseFile(*text);
    else
        contents.unreadable = why;
    if (!contents.unreadable.empty()) {
        // Moving the file frees its path, so a later save does not overwrite the unreadable
        // original. dirty_ stays unset, so nothing is written until a preference changes.
        std::filesystem::path aside = MoveAside(file_);
        Debug::LogError("The preference file " + file_.string() + " could not be read (" +
                        contents.unreadable + "); it was moved to " +
                        (aside.empty() ? std::string("(move failed)") : aside.string()) +
                        " and the preferences start empty.");
        return;
    }
    // Taken before the damage is dealt with, so the good values are in use even when the copy
    // below fails.
    values_ = std::move(contents.values);
    if (contents.damaged.empty()) return;
    for (const std::string& d : contents.damaged)
        Debug::LogError("The preference file " + file_.string() + " holds " + d +
                        "; it is skipped.");
    // Keep the original beside the store, then write the cleaned file at once, so the same
    // damage is never copied aside again at the next start.
    std::filesystem::path copy = AsideName(file_);
    std::string error;
    // The copy must succeed before the rewrite, which would otherwise destroy the last trace of
    // the skipped items. Returning early leaves dirty_ unset, so Save does nothing until a
    // preference changes.
    if (!WriteFileAtomic(copy, *text, &error)) {
        Debug::LogError("A copy of the damaged preference file could not be kept: " + error +
                        "; the file is left as it is until a preference changes.");
        return;
    }
    Debug::LogError("A copy of the damaged preference file was kept as " + copy.string() + ".");
    // No value has changed, but Save returns without writing unless the store is marked dirty.
    dirty_ = true;
    Save();
}

// The stored type must match: a key saved as the float 2.0 yields the fallback here, not 2. The
// other getters treat a mismatch the same way.
int PreferenceStore::GetInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return fallback;
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return fallback;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(fallback);
}

// The one path by which all setters store a value. It throws before touching anything when
// failWrites_ is set, so a refused write leaves both values and flags as they were.
void PreferenceStore::Put(std::string_view key, PrefValue value) {
    if (failWrites_) throw PlayerPrefsException("Could not store preference value");
    auto it = values_.find(key);
    if (it != values_.end()) {
        // Storing an equal value does not dirty the store, so repeated sets cost no file write.
        // The type is part of the comparison: int 1 over float 1.0 is a change.
        if (it->second == value) return;
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    dirty_ = true;
    changedSinceFailure_ = true;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Put(key, value);
}
void PreferenceStore::SetFloat(std::string_view key, float value) {
    Put(key, value);
}
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    // Deleting an absent key is no change and must not cause a write.
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
    changedSinceFailure_ = true;
}

void PreferenceStore::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
    changedSinceFailure_ = true;
}

// A missing key gives an empty text, just like a stored empty string; HasKey tells them apart.
std::string PreferenceStore::TextOf(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return "";
    struct Visitor {
        std::string operator()(int v) const { return std::to_string(v); }
        std::string operator()(float v) const { return FloatToString(v); }
        std::string operator()(const std::string& v) const { return v; }
    };
    return std::visit(Visitor{}, it->second);
}

namespace {
// What the file holds for a character of an attribute value or of element text, as pugixml
// writes it: the XML specials as entities, control characters as two-digit character
// references, everything else (bytes above 127 included) as it is. Tab and line feed stay as
// they are in text; a carriage return does not, unlike pugixml, since a reader turns a bare one
// into a line feed. The store writes its file itself, without building a document first.
enum class Escape : uint8_t { None, Amp, Lt, Gt, Quot, Control };
// One lookup per byte decides how it is written, with separate tables because quotes matter in
// attributes and line breaks are kept in text. Entries start as None, the enum's zero value.
struct EscapeTable {
    Escape attribute[256] = {};
    Escape text[256] = {};
    constexpr EscapeTable() {
        for (int c = 1; c < 32; ++c)
            attribute[c] = text[c] = Escape::Control;
        // Must follow the loop, which marked both as control characters. Carriage return keeps its
        // mark.
        text[int{'\t'}] = text[int{'\n'}] = Escape::None;
        attribute[int{'&'}] = text[int{'&'}] = Escape::Amp;
        attribute[int{'<'}] = text[int{'<'}] = Escape::Lt;
        text[int{'>'}] = Escape::Gt;
        attribute[int{'"'}] = Escape::Quot;
    }
};
constexpr EscapeTable kEscapes;

// Copies unescaped stretches in one piece, with run marking where the current one starts. For
// "a&b" it appends "a" at the ampersand, sets run to 2, adds the entity, and appends the remaining
// "b" after the loop.
void AppendEscaped(std::string& out, std::string_view value, const Escape (&table)[256]) {
    // Like pugixml, which takes C strings, the value ends at a NUL.
    value = value.substr(0, value.find('\0'));
    size_t run = 0;
    for (size_t i = 0; i < value.size(); ++i) {
        // Without the cast, bytes above 127 could become negative indices where char is signed.
        Escape e = table[static_cast<unsigned char>(value[i])];
        if (e == Escape::None) continue;
        out.append(value.data() + run, i - run);
        run = i + 1;
        switch (e) {
            case Escape::Amp:
                out += "&amp;";
                break;
            case Escape::Lt:
                out += "&lt;";
                break;
            case Escape::Gt:
                out += "&gt;";
                break;
            case Escape::Quot:
                out += "&quot;";
                break;
            default: {
                // Two digits suffice because control entries are below 32: 13 is written as 1 and
                // 3, and 9 as 0 and 9.
                unsigned c = static_cast<unsigned char>(value[i]);
                const char ref[] = {'&', '#', static_cast<char>('0' + c / 10),
                                    static_cast<char>('0' + c % 10), ';'};
                out.append(ref, sizeof ref);
                break;
            }
        }
    }
    out.append(value.data() + run, value.size() - run);
}
}  // namespace

std::string PreferenceStore::Serialise() const {
    std::string out;
    out.reserve(64 + values_.size() * 64);
    out += "<?xml version=\"1.0\"?>\n";
    if (values_.empty()) {
        out += "<prefs />\n";
        return out;
    }
    out += "<prefs>\n";
    // Large enough for the digits and sign of an int, so the conversion below cannot run out of
    // room.
    char number[32];
    for (const auto& [key, value] : values_) {
        out += "  <pref key=\"";
        AppendEscaped(out, key, kEscapes.attribute);
        if (auto* i = std::get_if<int>(&value)) {
            out += "\" type=\"int\">";
            auto res = std::to_chars(number, number + sizeof number, *i);
            out.append(number, res.ptr);
        } else if (auto* f = std::get_if<float>(&value)) {
            out += "\" type=\"float\">";
            out += FloatToString(*f);
        } else {
            out += "\" type=\"string\">";
            AppendEscaped(out, std::get<std::string>(value), kEscapes.text);
        }
        out += "</pref>\n";
    }
    out += "</prefs>\n";
    return out;
}

// Returns true when there is nothing to write, and also when the store has no file; in that case
// dirty_ stays set and the values live in memory alone.
bool PreferenceStore::Save() {
    if (!dirty_ || file_.empty()) return true;
    std::string error;
    if (!WriteFileAtomic(file_, Serialise(), &error)) {
        // Values stay in memory and dirty; the next change or Save tries again.
        if (!lastWriteFailed_) Debug::LogError("The preferences could not be saved: " + error);
        // Set after the test above, so a run of failures is logged once; a successful write clears
        // it and lets the next failure be logged again.
        lastWriteFailed_ = true;
        ++failedWrites_;
        // From here SaveIfChanged waits for a new edit, while a direct Save still tries again.
        changedSinceFailure_ = false;
        return false;
    }
    lastWriteFailed_ = false;
    dirty_ = false;
    return true;
}

// Suited to repeated calls: with an unwritable file, one edit leads to one failed attempt, and
// further calls do nothing until Put or a deletion changes something.
void PreferenceStore::SaveIfChanged() {
    if (dirty_ && (!lastWriteFailed_ || changedSinceFailure_)) Save();
}

// ---- facade -----------------------------------------------------------------------------

namespace {
// Looked up on each call, so the facade holds no reference to the store of an earlier application.
PreferenceStore& Store() {
    return Application::Current().prefs();
}
}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int fallback) {
    return Store().GetInt(key, fallback);
}
float PlayerPrefs::GetFloat(std::string_view key, float fallback) {
    return Store().GetFloat(key, fallback);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback) {
    return Store().GetString(key, fallback);
}
// Changes memory alone; the file follows at the next save. Like the other setters it passes on the
// exception that Put may throw.
void PlayerPrefs::SetInt(std::string_view key, int value) {
    Store().SetInt(key, value);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}
bool PlayerPrefs::HasKey(std::string_view key) {
    return Store().HasKey(key);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    Store().DeleteAll();
}
// The result is dropped, so callers of the facade are not told about a failed write.
void PlayerPrefs::Save() {
    Store().Save();
}

}  // namespace platform
