// The table form behind the text accessors of Languages, Sprachmodul and DmgWndwModule.
// Internal to resources/ and its tests; game code calls the accessors.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// Marks a table key for Qt's lupdate, which the build runs with
// -tr-function-alias QT_TRANSLATE_NOOP+=TRANSLATE_NOOP. The context names the module, the key is
// the accessor's name.
#define TRANSLATE_NOOP(context, key) key

namespace res {

// One text: the accessor's name (the key within its module) and its English default.
struct TextEntry {
    const char* key;
    const char* english;
};

// A module's name (the translation context) and its table.
struct TextModule {
    const char* name;
    std::span<const TextEntry> texts;
};

// Position of `key` in `table`; a key that is not in the table stops the build.
template <std::size_t N>
consteval std::size_t IndexOf(const TextEntry (&table)[N], std::string_view key) {
    for (std::size_t i = 0; i < N; ++i) {
        if (std::string_view(table[i].key) == key) return i;
    }
    throw "no text of that name in the table";
}

// The one lookup every accessor goes through: the translation of `entry` in `language`
// ("" = the system's language), else its English default. Looked up anew on every call.
std::string LocalizedText(const char* module, const TextEntry& entry, const std::string& language);

// Each module's table, defined beside its accessors.
TextModule LanguagesTexts();
TextModule SprachmodulTexts();
TextModule DmgWndwModuleTexts();

// Every module with its table, for tests.
std::span<const TextModule> TextModules();

}  // namespace res

// Defines Module::Name(language) as a lookup of the table row keyed "Name".
#define PLUMDROP_TEXT_ACCESSOR(Module, table, Name)                                           \
    std::string Module::Name(const std::string& language) {                                   \
        return res::LocalizedText(#Module, table[res::IndexOf(table, #Name)], language);      \
    }
