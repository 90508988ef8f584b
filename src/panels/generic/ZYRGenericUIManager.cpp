// Reads a description into a list of elements, and has its widgets built.
#include "core/Diagnostics.h"
#include "core/Files.h"
#include "core/Xml.h"
#include "panels/generic/ZYRGenericUIHelpers.h"

namespace {

using Elements = std::vector<Ref<ZYRIGenericParametersUI>>;

// Stands as the father of an element that is not nested in another.
constexpr char kNoName[] = "None";

/// Follows the nesting of a description's elements. It goes by the attributes, in their order, and not by the tags:
/// "Type" is what opens an element, under the name read last, and any end tag closes the one opened last.
class DescriptionReader {
public:
    // For a root named "W" that holds an element "B", this records W with father "None" and B with
    // father "W". Within a tag, Name has to come before Type, or the element gets the name read
    // before. Other attributes have to follow Type, because Init empties the property list.
    void Start(bool isRoot, const std::vector<XmlAttribute>& attributes) {
        const auto element = ZYRInstantiateComponent<ZYRIGenericParametersUI>("ZYRGenericParametersUI");
        elements.push_back(element);
        for (const auto& [name, value] : attributes) {
            if (name == "Name") {
                _name = value;
                _namedRootSeen |= isRoot && !value.empty();
            } else if (name == "Type") {
                element->Init(_name, value, _fathers.empty() ? kNoName : _fathers.back());
                _fathers.push_back(_name);
            } else {
                const auto property = ZYRInstantiateComponent<ZYRIGenericParameterUI>("ZYRGenericParameterUI");
                property->Init(name, value);
                element->AddParameter(property);
            }
        }
    }

    void End() {
        // Until a root with a name has been read, a name does not outlast its element; a nameless
        // one that follows is then called "None".
        if (!_namedRootSeen) _name = kNoName;
        // The test lets surplus end tags pass without effect.
        if (!_fathers.empty()) _fathers.pop_back();
    }

    Elements elements;

private:
    ZYRUnicodeString _name;
    std::vector<ZYRUnicodeString> _fathers;
    bool _namedRootSeen = false;
};

class ZYRGenericUIManager_ZYRIGenericUIManager final : public ZYRIGenericUIManager {
    ZYR_COMPONENT(ZYRGenericUIManager_ZYRIGenericUIManager, ZYRIGenericUIManager);

    HRESULT GenerateUI(const ZYRUnicodeString& fileName, ZYRCommand* father, Ref<ZYRIGenericUI>& ui,
                       const ZYRUnicodeString& windowName) override {
        const std::string file = "UISettings/" + fileName;
        const std::optional<std::string> path = ZYRFindPath(file, ZYRGraphicPath);
        if (!path) ReportMissingResource("layout", file);
        // A file that was not found goes on as an empty path, which Generate turns into
        // E_INVALIDARG.
        return Generate(path.value_or(""), father, ui, windowName);
    }

    HRESULT GenerateUIFromPath(const ZYRUnicodeString& path, ZYRCommand* father, Ref<ZYRIGenericUI>& ui) override {
        return Generate(path, father, ui, {});
    }

private:
    // On failure `ui` is left alone, so an interface that the caller already has survives an
    // unreadable description. E_FAIL covers both a file that cannot be parsed and one without
    // elements.
    static HRESULT Generate(const std::string& path, ZYRCommand* father, Ref<ZYRIGenericUI>& ui,
                            const ZYRUnicodeString& windowName) {
        if (path.empty()) return E_INVALIDARG;
        const Elements elements = _GetUIParams(path);
        if (elements.empty()) return E_FAIL;
        _CreateUIs(elements, father, ui, windowName);
        return S_OK;
    }

    /// Empty when the file cannot be read to its end.
    static Elements _GetUIParams(const std::string& path) {
        const std::optional<std::string> document = ReadEntireFile(path);
        if (!document) return {};
        using Event = XmlPullParser::Event;
        XmlPullParser parser(*document);
        DescriptionReader reader;
        for (Event event = parser.Next(); event != Event::EndDocument; event = parser.Next()) {
            // An error discards the elements read so far too, so no interface is built from half a
            // description.
            if (event == Event::Error) return {};
            const std::string tag = parser.Name();
            // Other tags are skipped at their start and at their end alike, so wrapping elements
            // do not disturb the nesting.
            if (tag != "RootUI" && tag != "UI") continue;
            if (event == Event::StartElement) {
                reader.Start(tag == "RootUI", parser.Attributes());
            } else {
                reader.End();
            }
        }
        // The move is needed because a member of a local object would otherwise be copied on
        // return.
        return std::move(reader.elements);
    }

    static void _CreateUIs(const Elements& elements, ZYRCommand* father, Ref<ZYRIGenericUI>& ui,
                           const ZYRUnicodeString& windowName) {
        if (!ui) ui = ZYRInstantiateComponent<ZYRIGenericUI>("ZYRGenericUI");
        const Ref<ZYRIGenericUI> built = ui;  // Whoever watches the old window may drop the handle as it ends.
        // The old names have to go first, because lookups return the first match and would find
        // the old widgets.
        built->ReleaseUIs();
        // The list is in document order, so a father is created before the elements nested in it.
        // Setup waits for a second loop, so that it can refer to widgets described further down.
        for (const auto& element : elements) ZYRGenericUIHelpers::Create(*element, *built, father, windowName);
        for (const auto& element : elements) ZYRGenericUIHelpers::Setup(*element, *built, father);
        ui = built;
    }
};

}  // namespace

ZYR_REGISTER_AS("ZYRGenericUIManager", ZYRGenericUIManager_ZYRIGenericUIManager);
ZYR_REGISTER_IMPLEMENTATION(ZYRGenericUIManager_ZYRIGenericUIManager, ZYRIGenericUIManager);
