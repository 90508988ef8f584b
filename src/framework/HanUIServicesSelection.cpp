/*
 * Answers what the user has selected or is editing, and writes the editor's selection sets back.
 * The lookups share one pair of searches that walk each selection path from its leaf up and differ
 * in the test they pass in; the search for the current human also considers the UI-active object.
 * The methods that write a set empty it before they fill it, so its content is replaced, not
 * extended. The edit confirmation and the color parser stand apart and touch no selection.
 */
#include <ranges>

#include "PrivateInterfaces/HanDlgServices.h"
#include "PrivateInterfaces/HanUIServices.h"
#include "core/Catalogues.h"
#include "core/Diagnostics.h"
#include "core/Environment.h"
#include "core/Text.h"
#include "frame/Editor.h"
#include "human/plm/HanPLMServices.h"
#include "human/runtime/HumanData.h"
#include "model/Selection.h"
#include "widgets/Values.h"

namespace {

constexpr std::size_t kMaxKeptElements = 128;

/// The first object, from the leaf up, that is a T and passes the test.
template <class T, class Test>
T* FindOnPath(const ZYRPathElement& path, Test test) {
    for (ZYRBaseUnknown* object : path) {
        if (const Ref<T> candidate = Query<T>(object); candidate && test(candidate.Get())) return candidate;
    }
    return nullptr;
}

template <class T, class Paths, class Test>
T* FindOnPaths(const Paths& paths, Test test) {
    // Path order outranks depth: a match near the root of the first path wins over a match at the
    // leaf of the second.
    for (const ZYRPathElement* path : paths) {
        if (T* found = FindOnPath<T>(*path, test)) return found;
    }
    return nullptr;
}

std::optional<std::uint8_t> ReadColorComponent(std::string_view piece) {
    // The length limit comes before the number is read, so "0255" is refused although its value
    // would fit. "256" passes this line and is stopped by the range test below.
    if (piece.size() > 3) return std::nullopt;
    const std::optional<int> value = ConsumeInt(piece);
    if (!value || *value > 255) return std::nullopt;
    return static_cast<std::uint8_t>(*value);
}

}  // namespace

ZYRISpecObject* HanUIServices::GetCurrentSelectedHumanFeature(ZYRCSO* cso, std::string_view type) {
    HAN_REQUIRE(cso, nullptr);
    // This is equality with the feature's own type name, not a subtype test. A feature of a
    // derived type is passed over and the walk goes on to its parents.
    return FindOnPaths<ZYRISpecObject>(cso->GetElements(), [type](auto* feature) { return feature->IsA() == type; });
}

ZYRIPLMNavOccurrence* HanUIServices::GetCurrentSelectedProduct(ZYRCSO* cso) {
    HAN_REQUIRE(cso, nullptr);
    // The negated test makes the walk climb past a human's own occurrence, so a selection inside a
    // human yields the product above it.
    return FindOnPaths<ZYRIPLMNavOccurrence>(cso->GetElements(), std::not_fn(HanPLMServices::IsErgoHumanOcc));
}

ZYRRTHunActorES* HanUIServices::GetCurrentHumanActor() {
    const ZYRFrmEditor* editor = ZYRFrmEditor::GetCurrentEditor();
    if (!editor) return nullptr;
    ZYRPathList paths = editor->GetCSO()->GetElements();
    // Put in front so that the reversed walk reaches it last. With A then B selected and U active,
    // the list is U, A, B and the search tries B, A, U: the latest path in the selection wins, and
    // the active object is the fallback.
    paths.emplace(paths.begin(), editor->GetUIActiveObject());
    auto* human = FindOnPaths<ZYRIPLMNavOccurrence>(std::views::reverse(paths), HanPLMServices::IsErgoHumanOcc);
    if (!human) return nullptr;

    const ZYRUnicodeString alias = HanPLMServices::GetAlias(human);
    return HanPLMServices::GetHumanData(human)->dataRef->GetHumanActor(alias.empty() ? "Occurrence" : alias.c_str(),
                                                                       "HumanGE/I_HunActor20.png");
}

HRESULT HanUIServices::XSOHighlight(ZYRFrmEditor* editor, const std::vector<ZYRBaseUnknown*>& objects, EditorSet set,
                                    bool notify) {
    HAN_REQUIRE(editor, E_FAIL);
    ZYRSO* target = nullptr;
    if (set == EditorSet::Selection) target = editor->GetCSO();
    if (set == EditorSet::Highlight) target = editor->GetHSO();
    if (set == EditorSet::Preselection) target = editor->GetPSO();
    if (!target) return S_OK;

    // Silence is possible for the selection alone; the other two sets notify at once whatever
    // `notify` says.
    const Notify when = notify || set != EditorSet::Selection ? Notify::Now : Notify::Later;
    target->Empty(when);
    for (ZYRBaseUnknown* object : objects) target->AddElement(HanPLMServices::GetPathElement(object), when);
    return S_OK;
}

void HanUIServices::UIActivate(ZYRPathElement* path, ZYRCSO* cso, ZYRCommand* father) {
    HAN_REQUIRE(path && cso);
    // The path may itself be an element of the selection, so this reference holds it while the set
    // is emptied below.
    const Ref<ZYRPathElement> activated = path;
    ZYRPathList kept = cso->GetElements();
    if (kept.size() > kMaxKeptElements) kept.resize(kMaxKeptElements);

    // The activation command is given no path. The selection holds just this one while it runs,
    // and the previous elements, cut to the first 128, come back afterwards.
    cso->Empty();
    cso->AddElement(activated);
    (new ZYRFrmActivateCommand())->Activate(father, nullptr);

    cso->Empty();
    // Elements go back with notification deferred, so the single dispatch after the loop announces
    // the restored selection once instead of once per element.
    for (ZYRPathElement* element : std::views::reverse(kept)) cso->AddElement(element, Notify::Later);
    cso->DispatchChange();
}

bool HanUIServices::IsUIActivated(ZYRBaseUnknown* element, ZYRFrmEditor* editor) {
    HAN_REQUIRE(editor && element, false);
    // Compares leaves only: an object higher up the active path does not count as activated.
    return editor->GetUIActiveObject()->GetLeaf() == element->GetImpl();
}

bool HanUIServices::ShowEditPopupConfirmation(HumanData* data) {
    // True means that the caller may go on. Nothing is asked when there is no command to interrupt
    // or when it is already on its way out.
    if (!data || !data->editingCommand || data->editingCommand->IsDestructionRequested()) return true;

    const HPopupButton answer = HanDlgServices::showPopupConfirmation(
        ZYRMsgCatalog::BuildMessage("ZYRVivoExpHumanUI", "HumanIsBeingEditedErrorMsg.Title"),
        // The headset panel edits the human that is incarnated: closing it also ends the session and the incarnation.
        ZYRMsgCatalog::BuildMessage("ZYRVivoExpHumanUI", data->editingCommand->GetName() == "ZYRHumanHMDNRCmdJS"
                                                             ? "HumanIsBeingEditedErrorMsg.Incarnated"
                                                             : "HumanIsBeingEditedErrorMsg.Message2"));
    if (answer != HPopupButton::Yes) return false;

    if (data->editingCommand) data->editingCommand->RequestDelayedDestruction();
    // A command that holds on to its claim through the first request gets a second, without the claim.
    if (!IsSwitchSet("HumanActorCrashUnfix")) EndCommand(data->editingCommand);
    // Dropping the claim here makes the next call return true at once, without asking again.
    data->editingCommand.Reset();
    return true;
}

HRESULT HanUIServices::ConvertStringToVidColor(std::string_view text, ZYRVidColor& color) {
    std::uint8_t components[4];
    for (std::uint8_t& component : components) {
        const bool isAlpha = &component == &components[3];
        // The first three components end at a space and alpha takes all that is left. "255 128 0
        // 64" gives "255", leaves "128 0 64", and ends with "64" as alpha. "255 128 0" fails at
        // the third component, which has no space after it.
        const std::size_t end = isAlpha ? text.size() : text.find(' ');
        const auto value = end == text.npos ? std::nullopt : ReadColorComponent(text.substr(0, end));
        if (!value) return E_INVALIDARG;
        component = *value;
        if (!isAlpha) text.remove_prefix(end + 1);
    }
    // Written after all four components have been read, so a failed conversion leaves the caller's
    // color as it was.
    color = {components[0], components[1], components[2], components[3]};
    return S_OK;
}

HRESULT HanUIServices::SimulateSunGlasses(HumanData*) {
    return E_FAIL;
}
