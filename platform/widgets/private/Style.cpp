/*
 * Turns a parsed style template into live widgets inside a control, and fills named parts from
 * resource catalogues. ApplyTemplate finds the template and hands it to a builder, which creates
 * the parts depth first, attaches them with their placement and then sets, binds or connects the
 * remaining attributes. Parts and bindings are kept in the control's peer, so the next build can
 * drop them and LoadResources can find the parts by name. Mistakes in a template are reported with
 * their line, and the build goes on.
 */
#include "widgets/private/Style.h"

#include <algorithm>
#include <cctype>

#include "core/Catalogues.h"
#include "core/Diagnostics.h"
#include "core/Scoped.h"
#include "core/Text.h"
#include "widgets/private/Peer.h"

namespace {

// The case of the first letter decides who reads an attribute: lower case goes to Insert as
// placement, the rest to Apply as property or event. The cast is needed because islower is
// undefined for negative values.
bool IsPlacement(const StyleAttribute& attribute) {
    return std::islower(static_cast<unsigned char>(attribute.name[0]));
}

// Takes the known names out of the list, so whatever is left over is an error. With "left,middle"
// the left side is still set, though the result is false.
bool ReadSides(std::string_view text, ZYRVidLayConstraints& where) {
    std::vector<std::string_view> sides = splitAtAnyChar(text, ",");
    where.left = std::erase(sides, "left");
    where.right = std::erase(sides, "right");
    where.top = std::erase(sides, "top");
    where.bottom = std::erase(sides, "bottom");
    return sides.empty() || text == "none";
}

bool ReadSideAttachment(std::string_view text, ZYRVidSideAttachment& side) {
    // Must come before ConsumeDouble, which takes the number off the text. The sign survives only
    // in the kind: "-0" is FromEnd with value 0, "0" is FromStart with value 0, and "25%" is
    // Percent with 25.
    side.kind = text.ends_with('%')     ? ZYRVidSideAttachment::Percent
                : text.starts_with('-') ? ZYRVidSideAttachment::FromEnd
                                        : ZYRVidSideAttachment::FromStart;
    const std::optional<double> value = ConsumeDouble(text);
    side.value = static_cast<float>(std::abs(value.value_or(0)));
    return value && (text.empty() || text == "%");
}

bool ReadPlacement(const StyleAttribute& attribute, ZYRVidLayConstraints& where) {
    const auto& [name, value, kind, line] = attribute;
    if (name == "attach") return ReadSides(value, where);
    if (name == "x" || name == "y") return ReadSideAttachment(value, name == "x" ? where.horizontal : where.vertical);

    const std::vector<double> numbers = ParseNumbers(value);
    // Checked before the casts to int below. One number outside 0 to 255 rejects the whole
    // attribute and leaves the constraints as they were.
    if (std::ranges::any_of(numbers, [](double number) { return number < 0 || number > 255; })) return false;
    if (name == "weight" && numbers.size() == 1) {
        where.weight = static_cast<float>(numbers[0]);
    } else if (name == "at" && numbers.size() == 2) {
        where.row = static_cast<int>(numbers[0]);
        where.column = static_cast<int>(numbers[1]);
    } else if (name == "span" && numbers.size() == 2) {
        where.rowSpan = std::max(1, static_cast<int>(numbers[0]));
        where.columnSpan = std::max(1, static_cast<int>(numbers[1]));
    } else {
        return false;
    }
    return true;
}

/// From the first of the catalogues that has the key; empty when none has.
ZYRUnicodeString FindMessage(const std::vector<ZYRString>& catalogues, const std::string& key) {
    for (const ZYRString& catalogue : catalogues) {
        // An empty message counts as missing, so the search goes on to the next catalogue.
        if (ZYRUnicodeString text = ZYRMsgCatalog::BuildMessage(catalogue, key, {}, ""); !text.empty()) return text;
    }
    return {};
}

// Lives for one Build only. The bindings it leaves in the peer keep a plain pointer to the data,
// so the data has to outlive them.
class TemplateBuilder {
public:
    TemplateBuilder(ZYRVidCtl& control, std::string_view file, ZYRISYPIntrospectable& data)
        : _control(control), _peer(control.GetPeer()), _file(file), _data(data) {}

    void Build(const StyleNode& root) {
        // The bindings go first, so that ending the old parts triggers none of them. The list is
        // emptied before the loop, which then runs over its own copy.
        _peer.bindings.Reset();
        for (WeakRef<ZYRVidWidget>& part : std::exchange(_peer.parts, {})) EndCommand(part);
        Fill(_control, root);
    }

private:
    void Fill(ZYRVidWidget& widget, const StyleNode& node) {
        for (const StyleNode& child : node.children) {
            // A control takes only the first child of its node, other containers take them all. A
            // refused child is skipped with everything below it.
            if (!CanHoldChild(widget, &child == &node.children.front())) {
                ReportStyleError(_file, child.line, "'" + node.type + "' cannot hold this widget");
            } else if (ZYRVidWidget* part = Create(child)) {
                // Each change of a widget that is on the screen costs a layout, so the root goes in when it is whole.
                const bool isRoot = &widget == &_control;
                if (isRoot) Fill(*part, child);
                Insert(widget, *part, child);
                if (!isRoot) Fill(*part, child);
            }
        }
        for (const StyleAttribute& attribute : node.attributes) {
            if (!IsPlacement(attribute)) Apply(widget, attribute);
        }
    }

    static bool CanHoldChild(ZYRVidWidget& widget, bool first) {
        return Cast<ZYRVidContainer>(&widget) && (first || !Cast<ZYRVidCtl>(&widget));
    }

    ZYRVidWidget* Create(const StyleNode& node) {
        const ZYRSYPMetaClassBuilder* builder = ZYRSYPMetaClassBuilder::Find(node.type);
        if (!builder || !builder->create) {
            ReportStyleError(_file, node.line, "unknown widget '" + node.type + "'");
            return nullptr;
        }
        auto* part = static_cast<ZYRVidWidget*>(builder->create());
        // Each part has the control as father, however deep it sits in the template. The nesting
        // itself is made by Insert, through the peers.
        part->SetFather(&_control);
        if (!node.name.empty()) part->SetName(node.name);
        _peer.parts.emplace_back(part);
        return part;
    }

    void Insert(ZYRVidWidget& father, ZYRVidWidget& part, const StyleNode& node) const {
        ZYRVidLayConstraints where;
        for (const StyleAttribute& attribute : node.attributes) {
            // A bad placement is only reported: the part is still attached, with the constraints
            // read so far.
            if (IsPlacement(attribute) && !ReadPlacement(attribute, where)) Report(attribute, "is no placement");
        }
        if (auto* control = Cast<ZYRVidCtl>(&father)) control->SetEmbeddedWidget(&part);
        // Embedding may already have given the part's peer a father. The constraints then have to
        // go to that one, not to the peer of the control.
        ZYRVidPeer* const holder = part.GetPeer().father;
        (holder ? *holder : father.GetPeer()).Attach(part.GetPeer(), where);
    }

    void Apply(ZYRVidWidget& widget, const StyleAttribute& attribute) {
        const std::string_view value = attribute.value;
        // Braces and '@' have a meaning only in a bare value; in any other kind the same text is
        // set literally.
        const bool bare = attribute.kind == StyleAttribute::Kind::Bare;
        if (attribute.kind == StyleAttribute::Kind::Handler) {
            BindEvent(widget, attribute);
        } else if (bare && value.starts_with('{') && value.ends_with('}')) {
            BindProperty(widget, attribute, value.substr(1, value.size() - 2));
        } else {
            Set(widget, attribute, bare && value.starts_with('@') ? Message(attribute) : attribute.value);
        }
    }

    // Returns whether the property exists, not whether it took the value. A refused null is not
    // reported, and BindProperty goes on after any refusal, since a later value may fit.
    bool Set(ZYRVidWidget& widget, const StyleAttribute& attribute, const ZYRSYPValue& value) const {
        const HRESULT result = widget.SetProperty(attribute.name, value);
        if (result == E_FAIL) Report(attribute, std::string("is no property of ") + widget.IsA());
        if (result == E_INVALIDARG && !value.IsNull()) Report(attribute, "cannot be '" + attribute.value + "'");
        return result != E_FAIL;
    }

    std::string Message(const StyleAttribute& attribute) const {
        const std::string key = attribute.value.substr(1);
        // "@Save" is searched in all catalogues of the control, "@common/Save" only in "common"
        // under the key "Save". Later slashes stay in the key.
        const std::size_t slash = key.find('/');
        const ZYRUnicodeString text = slash == key.npos ? FindMessage(ResourceFilenames(_control), key)
                                                        : FindMessage({key.substr(0, slash)}, key.substr(slash + 1));
        if (text.empty()) Report(attribute, "names the unknown message '" + key + "'");
        return text;
    }

    void BindEvent(ZYRVidWidget& widget, const StyleAttribute& attribute) {
        const ZYRSYPEvent* event = widget.FindEvent(attribute.name);
        if (!event) return Report(attribute, std::string("is no event of ") + widget.IsA());
        ZYRSYPEventHandler handler = _data.GetEventHandler(attribute.value);
        if (!handler) return Report(attribute, "names the unknown handler '" + attribute.value + "'");
        _peer.bindings += widget.AddUntypedHandler(*event, std::move(handler));
    }

    void BindProperty(ZYRVidWidget& widget, const StyleAttribute& attribute, std::string_view expression) {
        const bool negated = expression.starts_with('!');
        const bool bothWays = expression.starts_with('=');
        // Drops the one prefix character, if there is one, so negation and both ways cannot be
        // combined. With "!Busy" the widget gets false while Busy is true, and true when Busy
        // cannot be read as a bool.
        const std::string source(expression.substr(negated || bothWays));
        if (!_data.HasProperty(source)) return Report(attribute, "follows the unknown property '" + source + "'");

        const auto read = [data = &_data, source, negated]() -> ZYRSYPValue {
            const ZYRSYPValue value = data->GetProperty(source);
            return negated ? !value.As<bool>().value_or(false) : value;
        };
        // Gives the widget its first value, and stops here when it has no such property, before
        // anything is watched.
        if (!Set(widget, attribute, read())) return;

        // What the data has just given the widget is not written back.
        const auto following = std::make_shared<bool>();
        _peer.bindings += _data.WatchProperty(source, [=, target = WeakRef(&widget), name = attribute.name] {
            // Both callbacks share this flag, and it outlives this method with them. It is up just
            // while the data's value is being set.
            const ScopedFlag follow(*following);
            if (target) target->SetProperty(name, read());
        });
        if (!bothWays) return;
        _peer.bindings += widget.WatchProperty(attribute.name, [=, &widget, data = &_data, name = attribute.name] {
            // A change in the widget goes to the data, whose watcher may set the widget again; the
            // flag is then up, which ends the round.
            if (!*following) data->SetProperty(source, widget.GetProperty(name));
        });
    }

    void Report(const StyleAttribute& attribute, const std::string& problem) const {
        ReportStyleError(_file, attribute.line, "'" + attribute.name + "' " + problem);
    }

    ZYRVidCtl& _control;
    ZYRVidPeer& _peer;
    std::string_view _file;
    ZYRISYPIntrospectable& _data;
};

}  // namespace

// Fails only when the template is not found, and then leaves the control untouched. Errors inside
// the template still give S_OK.
HRESULT ApplyTemplate(ZYRVidCtl& control, std::string_view file, std::string_view name, ZYRISYPIntrospectable& data) {
    const StyleNode* root = FindTemplate(file, name);
    if (!root) {
        ReportMissingResource("style template", std::string(name) + " in " + std::string(file));
        return E_FAIL;
    }
    TemplateBuilder(control, file, data).Build(*root);
    return S_OK;
}

// Lower levels come first, and since FindMessage takes the first hit, their messages hide those of
// higher levels. The first empty name ends the list.
std::vector<ZYRString> ResourceFilenames(const ZYRVidWidget& widget) {
    constexpr int kMaxLevels = 16;  // An override may answer the same at every level.
    std::vector<ZYRString> names;
    for (int level = 0; level < kMaxLevels; ++level) {
        ZYRString name = widget.GetResourceFilename(level);
        if (name.empty()) break;
        names.push_back(std::move(name));
    }
    return names;
}

// Works on the parts listed in the peer, so a template has to be applied first. Parts that are
// gone or have no name are skipped.
void ZYRSYP::LoadResources(ZYRVidCtl* control) {
    if (!control) return;
    const std::vector<ZYRString> catalogues = ResourceFilenames(*control);
    for (ZYRVidWidget* part : control->GetPeer().parts) {
        if (!part || part->GetName().empty()) continue;
        const std::string prefix = part->GetName() + '.';
        for (const char* property : {"Label", "Text", "TooltipTitle", "TooltipShortHelp", "TooltipLongHelp"}) {
            // For a part named "ok" the key is "ok.Label". Each property is searched on its own,
            // so the label and the tooltip may come from different catalogues; one found nowhere
            // keeps its value.
            const ZYRUnicodeString text = FindMessage(catalogues, prefix + property);
            if (!text.empty()) part->SetProperty(property, text);
        }
        for (const ZYRString& catalogue : catalogues) {
            const auto icon = ZYRRscCatalog::BuildResource(catalogue, prefix + "Icon");
            // Stops at the first icon the part accepts; a refused one lets the next catalogue try.
            if (icon && SUCCEEDED(part->SetProperty(part->HasProperty("Icon") ? "Icon" : "Texture", *icon))) break;
        }
    }
}
