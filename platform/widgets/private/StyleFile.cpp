/*
 * Turns the indented text of a style file into nodes and finds templates among them. FindTemplate
 * has a StyleReader go through a file line by line at the first request, and the finished nodes
 * stay in a static map for later ones. Depth comes from indentation alone, which the reader
 * follows with a stack of open nodes. A problem is reported with its line, and reading goes on.
 */
#include <algorithm>

#include "core/Diagnostics.h"
#include "core/Files.h"
#include "core/Text.h"
#include "widgets/private/Style.h"

namespace {

/// Takes the text up to the first of the stop characters off the front of `rest`.
std::string_view TakeUntil(std::string_view& rest, std::string_view stops) {
    // Without a stop character find_first_of gives npos, and the whole of `rest` is taken; one
    // that is found stays at the front of `rest`.
    const std::string_view taken = rest.substr(0, rest.find_first_of(stops));
    rest.remove_prefix(taken.size());
    return taken;
}

class StyleReader {
public:
    explicit StyleReader(std::string_view file) : _file(file) {}

    std::vector<StyleNode> Read(std::string_view text) {
        for (const std::string_view line : SplitLines(text)) {
            ++_line;
            const std::string_view content = trim(line);
            if (content.empty() || content.starts_with('#')) continue;
            if (content.starts_with('+') && _open.size() > 1) {
                ReadWords(content.substr(1), *_open.back().node);
            } else {
                ReadNode(content, static_cast<int>(line.find_first_not_of(kBlanks)));
            }
        }
        return std::move(_root.children);
    }

private:
    void ReadNode(std::string_view content, int indent) {
        while (_open.back().indent >= indent) _open.pop_back();
        // The parent's earlier children have left the stack by now, so growing `children` moves no
        // node that `_open` still points to. Lines indented by 0, 2, 4 and 2 make the last a
        // second child of the first.
        StyleNode& node = _open.back().node->children.emplace_back();
        node.line = _line;
        node.type = TakeUntil(content, kBlanks);
        if ((node.type == "template") != (_open.size() == 1)) Report("widgets go below 'template Name', indented");
        ReadWords(content, node);
        _open.push_back({indent, &node});
    }

    // Each pass takes one word: `a->b` is a handler, `a="b c"` a quoted value, `a=b` a bare one. A
    // word without a value is the node's name, but only as long as it has neither a name nor
    // attributes.
    void ReadWords(std::string_view rest, StyleNode& node) {
        while (!(rest = trim(rest)).empty()) {
            const std::string_view word = TakeUntil(rest, " \t=");
            if (const std::size_t arrow = word.find("->"); arrow != word.npos) {
                Add(node, word.substr(0, arrow), word.substr(arrow + 2), StyleAttribute::Kind::Handler);
            } else if (rest.starts_with("=\"")) {
                rest.remove_prefix(2);
                Add(node, word, TakeUntil(rest, "\""), StyleAttribute::Kind::Quoted);
                if (rest.empty()) return Report("a quote is not closed");
                rest.remove_prefix(1);
            } else if (rest.starts_with('=')) {
                rest.remove_prefix(1);
                Add(node, word, TakeUntil(rest, kBlanks), StyleAttribute::Kind::Bare);
            } else if (node.name.empty() && node.attributes.empty()) {
                node.name = word;
            } else {
                Report("'" + std::string(word) + "' has no value");
            }
        }
    }

    void Add(StyleNode& node, std::string_view name, std::string_view value, StyleAttribute::Kind kind) const {
        node.attributes.push_back({std::string(name), std::string(value), kind, _line});
    }

    void Report(const std::string& problem) const { ReportStyleError(_file, _line, problem); }

    struct OpenNode {
        int indent;
        StyleNode* node;
    };

    std::string_view _file;
    int _line = 0;
    StyleNode _root;
    std::vector<OpenNode> _open{{-1, &_root}};
};

}  // namespace

const StyleNode* FindTemplate(std::string_view file, std::string_view name) {
    static std::map<std::string, std::vector<StyleNode>, std::less<>> files;
    auto found = files.find(file);
    if (found == files.end()) {
        const std::string path = file.starts_with('/') ? std::string(file) : ResourcePath(JoinPath("styles", file));
        // A missing file is kept as an empty list and not looked for again. Map entries stay in
        // place when others are added, which keeps the returned pointers valid.
        found = files.emplace(file, StyleReader(file).Read(ReadEntireFile(path).value_or(""))).first;
    }
    const auto named = std::ranges::find(found->second, name, &StyleNode::name);
    return named == found->second.end() ? nullptr : &*named;
}

void ReportStyleError(std::string_view file, int line, const std::string& problem) {
    ReportMissingResource("style", std::string(file) + ':' + std::to_string(line) + ": " + problem);
}
