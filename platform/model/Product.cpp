/*
 * Places occurrences in the tree and in space. Each keeps only its position in its father's frame;
 * absolute positions are worked out on demand by going up the fathers. Changes of position and
 * shown state go through Assign under an attribute name. A changed position comes back through
 * OnAttributeChanged, which tells the move for the occurrence and all products below it.
 */
#include "model/Product.h"

#include <algorithm>

#include "model/PLMState.h"

namespace {

constexpr const char* kPositionAttribute = "Position";

}  // namespace

ZYRIPLMNavOccurrence::ZYRIPLMNavOccurrence(ZYRIPLMNavReference& reference, const ZYRMathTransformation& position)
    : ModelObject(reference.GetTitle()), _reference(&reference), _position(position) {
    // The way back is weak, since the occurrence already owns its reference; two owning links
    // would keep both alive for ever.
    reference._occurrence = this;
    if (ModelObject* representation = reference.GetRepresentation()) AppendChild(*representation);
}

ZYRIPLMNavOccurrence* ZYRIPLMNavOccurrence::GetFather() const {
    return static_cast<ZYRIPLMNavOccurrence*>(GetParent());
}

HRESULT ZYRIPLMNavOccurrence::SetPosition(const ZYRMathTransformation& position) {
    // A NaN or an infinity would spread into the absolute position of every product below, so it
    // is refused before anything changes.
    if (!std::ranges::all_of(position.GetCoefficients(), [](double value) { return std::isfinite(value); })) {
        return E_INVALIDARG;
    }
    // An equal position succeeds without Assign, so it makes no change to tell or undo.
    return position == _position || Assign(_position, position, kPositionAttribute) ? S_OK : E_ABORT;
}

ZYRMathTransformation ZYRIPLMNavOccurrence::GetAbsPosition() const {
    return GetFather() ? GetFather()->GetAbsPosition() * _position : _position;
}

HRESULT ZYRIPLMNavOccurrence::SetAbsPosition(const ZYRMathTransformation& position) {
    // Takes the father's part out again: with an unrotated father at x = 400, an absolute x of 500
    // is stored as 100.
    return SetPosition(GetFather() ? GetFather()->GetAbsPosition().Inverse() * position : position);
}

Ref<ZYRIPLMNavOccurrence> ZYRIPLMNavOccurrence::AddProduct(ZYRIPLMNavReference* reference,
                                                           const ZYRMathTransformation& position) {
    // A reference can point back to one occurrence only, so a second is refused.
    if (!reference || reference->GetOccurrence()) return nullptr;
    const auto occurrence = MakeRef<ZYRIPLMNavOccurrence>(*reference, position);
    AppendChild(*occurrence);
    return occurrence;
}

HRESULT ZYRIPLMNavOccurrence::RemoveProduct(ZYRIPLMNavOccurrence* occurrence) {
    if (!occurrence || occurrence->GetParent() != this) return E_INVALIDARG;
    return RemoveChild(*occurrence) ? S_OK : E_ABORT;
}

HRESULT ZYRIPLMNavOccurrence::SetCurrentTechnoRep(ZYRBaseUnknown* representation) {
    const auto rep = Query<ZYRIPLMNavRepOccurrence>(representation);
    const auto* child = Cast<ModelObject>(representation);
    if (!rep || !child || child->GetParent() != this) return E_INVALIDARG;
    if (rep == _currentRep.Get()) return S_OK;
    const Ref<ModelObject> before = Cast<ModelObject>(_currentRep.Get());
    _currentRep = rep.Get();
    // Both show anew in the tree.
    if (before) before->Redraw();
    Cast<ModelObject>(representation)->Redraw();
    return S_OK;
}

ZYRIPLMNavRepOccurrence* ZYRIPLMNavOccurrence::GetCurrentTechnoRep() const {
    const auto* child = Cast<ModelObject>(_currentRep.Get());
    // A representation that has left this product may still be alive, so its parent is checked at
    // each call; put back, it counts as current again.
    return child && child->GetParent() == this ? _currentRep.Get() : nullptr;
}

void ZYRIPLMNavOccurrence::SetShown(bool shown) {
    if (shown != _shown) Assign(_shown, shown, kShownAttribute, Shows::Only);
}

bool ZYRIPLMNavOccurrence::IsHiddenInScene() const {
    for (const ZYRIPLMNavOccurrence* occurrence = this; occurrence; occurrence = occurrence->GetFather()) {
        if (!occurrence->IsShown()) return true;
    }
    return false;
}

void ZYRIPLMNavOccurrence::OnAttributeChanged(const ZYRString& attribute) {
    if (attribute == kPositionAttribute) {
        PublishMove();
    } else {
        ModelObject::OnAttributeChanged(attribute);
    }
}

void ZYRIPLMNavOccurrence::PublishMove() {
    Publish(MOVED());
    NotePLMStateMove(*this);
    // Father before children. The list holds its own references, so a subscriber may change the
    // tree during the walk.
    for (ZYRIPLMNavOccurrence* child : GetChildren()) child->PublishMove();
}
