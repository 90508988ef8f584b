/*
 * Reads and changes a human's skin, and switches its symmetric movement and its joint limits. The
 * work is done on the human's starter, which WithStarter looks up, and the result of the operation
 * is passed back to the caller. The skin setters change the starter's document, have its texture
 * mixed again and then add an undo step. Symmetry departs from this for humans of another type
 * than eKalvo, which have one flag in common and need no starter.
 */
#include "PrivateInterfaces/HanUIServices.h"
#include "core/Catalogues.h"
#include "core/Diagnostics.h"
#include "human/plm/HanPLMServices.h"
#include "human/plm/HumanUndo.h"
#include "human/plm/KalvoEngine.h"
#include "human/runtime/RTHuman.h"
#include "widgets/Values.h"

namespace {

/// A layer of the skin's texture, and the word that the user knows it by.
struct MakeUpSlot {
    const char* slot;
    // Goes into the trace and into the key of the undo title, while `slot` is what the document
    // and the mesh are asked for. The two may differ, as with "Mouth" and "LipsColor".
    const char* attribute;
};
constexpr MakeUpSlot kBodyHair{"Hairs", "BodyHair"}, kEyebrows{"Eyebrows", "Eyebrows"},
    kLipsColor{"Mouth", "LipsColor"}, kSpeckles{"Speckles", "Speckles"};

/// Of all the humans that are not combinable.
bool sharedSymmetricMove = true;

// The operation runs before this returns, so the lambdas may capture the caller's locals and
// output parameters by reference. A null instance gives E_INVALIDARG, a human without starter
// E_FAIL, and in both cases the operation is not run.
template <class Operation>
HRESULT WithStarter(ZYRIHumanInstance* instance, Operation operation) {
    HAN_REQUIRE(instance, E_INVALIDARG);
    ZYRHumanKalvoEngine* starter = HanPLMServices::GetHumanStarterFromHumanInstProv(instance);
    return starter ? operation(*starter) : E_FAIL;
}

// The title is looked up by a key made from the attribute, such as "LipsColor.UndoTitle", so a new
// attribute needs its entry in that catalogue.
HRESULT AddMakeUpStep(ZYRIHumanInstance* instance, const std::string& attribute) {
    return ZYRVivoExpHumanUndoRedo::AddTransaction(
        instance, ZYRMsgCatalog::BuildMessage("ZYRHumanMakeupSectionCtl", attribute + ".UndoTitle"), nullptr);
}

HRESULT GetSlot(ZYRIHumanInstance* instance, const MakeUpSlot& makeUp, int& index) {
    return WithStarter(instance, [&](ZYRHumanKalvoEngine& starter) {
        // Without textures for the slot `index` keeps its value and the result is still S_OK, so a
        // caller should set it to a default beforehand.
        if (const auto textures = starter.GetDoc()->getSlotBkgTextureInfos(makeUp.slot)) index = textures->active;
        return S_OK;
    });
}

HRESULT SetSlot(ZYRIHumanInstance* instance, const MakeUpSlot& makeUp, int index) {
    HAN_TRACE("HanUIServices::Set%s(%d)", makeUp.attribute, index);
    return WithStarter(instance, [&](ZYRHumanKalvoEngine& starter) {
        // The slot has to be there before its infos are dereferenced; GetSlot allows for their
        // being null.
        if (index >= 0 && starter.GetMeshDB()->hasTextureSlot(makeUp.slot)) {
            JDocument& document = *starter.GetDoc();
            // A copy, so the name handed to activateSlotBkgTexture does not point into the
            // document that the call changes.
            const std::vector<std::string> names = document.getSlotBkgTextureInfos(makeUp.slot)->names;
            // With four names 0 to 3 are valid; 4 is refused before the document is touched, and
            // no undo step is made.
            if (index >= std::ssize(names)) return E_INVALIDARG;
            document.activateSlotBkgTexture(makeUp.slot, names[index]);
            document.applySlotTextureMix();
        }
        return AddMakeUpStep(instance, makeUp.attribute);
    });
}

HRESULT AccessSymmetry(ZYRIHumanInstance* instance, bool toggle, bool& on) {
    HAN_REQUIRE(instance, E_INVALIDARG);
    const ZYRRTHuman* human = instance->GetRTHuman();
    if (!human) return E_FAIL;
    if (human->human_type != ZYRRTHuman::eKalvo) {
        // Exclusive or with false only reads the flag, with true it flips it: true becomes false,
        // and `on` gets the new value. The flip holds for the other humans of this kind too.
        on = sharedSymmetricMove ^= toggle;
        return S_OK;
    }
    return WithStarter(instance, [&](ZYRHumanKalvoEngine& starter) {
        // Flipped before it is read, so that `on` tells the state that results.
        if (toggle) starter.GetManipulator()->toggleMoveSymetric();
        on = starter.GetManipulator()->isSymetricMove();
        if (toggle) HAN_TRACE("HanUIServices::ToggleSymmetry(%d)", on);
        return S_OK;
    });
}

}  // namespace

HRESULT HanUIServices::GetBodyHair(ZYRIHumanInstance* instance, int& index) {
    return GetSlot(instance, kBodyHair, index);
}

HRESULT HanUIServices::GetEyebrows(ZYRIHumanInstance* instance, int& index) {
    return GetSlot(instance, kEyebrows, index);
}

HRESULT HanUIServices::GetLipsColor(ZYRIHumanInstance* instance, int& index) {
    return GetSlot(instance, kLipsColor, index);
}

HRESULT HanUIServices::GetSpeckles(ZYRIHumanInstance* instance, int& index) {
    return GetSlot(instance, kSpeckles, index);
}

HRESULT HanUIServices::SetBodyHair(ZYRIHumanInstance* instance, int index) {
    return SetSlot(instance, kBodyHair, index);
}

HRESULT HanUIServices::SetEyebrows(ZYRIHumanInstance* instance, int index) {
    return SetSlot(instance, kEyebrows, index);
}

HRESULT HanUIServices::SetLipsColor(ZYRIHumanInstance* instance, int index) {
    return SetSlot(instance, kLipsColor, index);
}

HRESULT HanUIServices::SetSpeckles(ZYRIHumanInstance* instance, int index) {
    return SetSlot(instance, kSpeckles, index);
}

HRESULT HanUIServices::GetSkinColor(ZYRIHumanInstance* instance, ZYRVidColor& color) {
    return WithStarter(instance, [&](ZYRHumanKalvoEngine& starter) {
        // Adding a half rounds to the nearest byte, as the cast cuts off the fraction: 0.5 gives
        // 127.5 + 0.5 = 128, and 1 gives 255.5, cut to 255. Channels have to lie between 0 and 1
        // to fit a byte.
        const auto toByte = [](float channel) { return static_cast<std::uint8_t>(channel * 255 + 0.5F); };
        const FigureColor skin = starter.GetDoc()->getBkgColor();
        color = {toByte(skin.r), toByte(skin.g), toByte(skin.b)};
        return S_OK;
    });
}

HRESULT HanUIServices::SetSkinColor(ZYRIHumanInstance* instance, const ZYRVidColor& color) {
    HAN_TRACE("HanUIServices::SetSkinColor(%d %d %d %d)", color.red, color.green, color.blue, color.alpha);
    return WithStarter(instance, [&](ZYRHumanKalvoEngine& starter) {
        // The inverse of the rounding in GetSkinColor, so a byte survives the round trip: 51 is
        // stored as 0.2 and read back as 51. Alpha is traced but not stored.
        starter.GetDoc()->setBkgColor({color.red / 255.F, color.green / 255.F, color.blue / 255.F});
        starter.GetDoc()->applySlotTextureMix();
        return AddMakeUpStep(instance, "SkinColor");
    });
}

HRESULT HanUIServices::IsSymmetryActivated(ZYRIHumanInstance* instance, bool& on) {
    return AccessSymmetry(instance, false, on);
}

// What `on` holds at the call has no influence; it receives the state after the flip, and stays as
// it was on failure.
HRESULT HanUIServices::ToggleSymmetry(ZYRIHumanInstance* instance, bool& on) {
    return AccessSymmetry(instance, true, on);
}

// Sets the state outright, unlike ToggleSymmetry, so no query is needed first.
HRESULT HanUIServices::ActivateJointLimits(ZYRIHumanInstance* instance, bool on) {
    return WithStarter(instance, [on](ZYRHumanKalvoEngine& starter) {
        starter.ActivateJointLimits(on);
        return S_OK;
    });
}

HRESULT HanUIServices::IsJointLimitsActivated(ZYRIHumanInstance* instance, bool& on) {
    return WithStarter(instance, [&on](ZYRHumanKalvoEngine& starter) {
        on = starter.IsJointLimitsEnabled();
        return S_OK;
    });
}
