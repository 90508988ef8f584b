/*
 * Looks up texts and resources by catalogue and key, and puts parameters into the texts. Each kind
 * has one folder object, which reads a catalogue file at its first use and answers later requests
 * from memory, so a change on disk shows only after a restart. A missing message is either
 * reported or replaced by the caller's default, which goes through the same substitution.
 */
#include "core/Catalogues.h"

#include "core/Diagnostics.h"
#include "core/Files.h"
#include "core/Text.h"
#include "core/private/KeyValueFile.h"

namespace {

/// The catalogues of one folder, each read at its first use.
class CatalogueFolder {
public:
    CatalogueFolder(std::string_view folder, std::string_view extension)
        : _folder(ResourcePath(folder)), _extension(extension) {}

    const std::string* Find(std::string_view catalogue, std::string_view key) {
        if (!IsPlainName(catalogue)) return nullptr;
        auto file = _files.find(catalogue);
        if (file == _files.end()) {
            file = _files.emplace(catalogue, ReadKeyValueFile(JoinPath(_folder, catalogue) + _extension)).first;
        }
        const auto entry = file->second.find(key);
        // The pointer stays valid for the life of the folder object, as the map's nodes do not
        // move and nothing is erased.
        return entry == file->second.end() ? nullptr : &entry->second;
    }

private:
    std::string _folder;
    std::string _extension;
    std::map<std::string, KeyValues, std::less<>> _files;
};

const std::string* FindMessage(std::string_view catalogue, std::string_view key) {
    static CatalogueFolder& messages = *new CatalogueFolder("messages", ".nls");  // Commands may ask while unloading.
    return messages.Find(catalogue, key);
}

/// One pass, so that a parameter that looks like a placeholder stays as it is.
std::string Substitute(std::string_view pattern, const ZYRMsgCatalog::Parameters& parameters) {
    std::string text;
    for (size_t open; (open = pattern.find('{')) != std::string_view::npos;) {
        text += pattern.substr(0, open);
        pattern.remove_prefix(open + 1);

        std::string_view rest = pattern;
        // Zero stands for no number and fails the range check below, so a brace without one stays
        // as text.
        const int number = ConsumeInt(rest).value_or(0);
        if (number >= 1 && number <= std::ssize(parameters) && rest.starts_with('}')) {
            text += parameters[number - 1];
            pattern = rest.substr(1);
        } else {
            // Only the brace is copied, and the search goes on right behind it: with the one
            // parameter A, "{{1}" becomes "{A" and "{2}" stays as it is.
            text += '{';
        }
    }
    return text.append(pattern);
}

}  // namespace

ZYRUnicodeString ZYRMsgCatalog::BuildMessage(std::string_view catalogue, std::string_view key,
                                             const Parameters& parameters) {
    if (const std::string* pattern = FindMessage(catalogue, key)) return Substitute(*pattern, parameters);
    ReportMissingResource("message", JoinPath(catalogue, key));
    return {};
}

ZYRUnicodeString ZYRMsgCatalog::BuildMessage(std::string_view catalogue, std::string_view key,
                                             const Parameters& parameters, std::string_view defaultText) {
    const std::string* pattern = FindMessage(catalogue, key);
    return Substitute(pattern ? *pattern : defaultText, parameters);
}

std::optional<ZYRUnicodeString> ZYRRscCatalog::BuildResource(std::string_view catalogue, std::string_view key) {
    static CatalogueFolder resources("catalogues", ".rsc");
    const std::string* value = resources.Find(catalogue, key);
    return value ? std::optional<ZYRUnicodeString>(*value) : std::nullopt;
}
