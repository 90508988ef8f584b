// Makes humans, and the objects that they touch.
#pragma once

#include "human/plm/HumanDataRef.h"

struct HumanTemplate;

class HanPLMFactory {
public:
    /// A human without a body, for the current document; null without one. Put it into a product with
    /// `father->AddProduct(data->dataRef)`: its occurrence then keeps it alive.
    static HumanData* InstanciateHuman();

    /// Builds the template's body into the human, which becomes valid and editable. A human that had a body gets the
    /// former one back when the open undo transaction is undone. A failure changes nothing, and `error` then tells the
    /// user why.
    static bool CreateHuman(HumanData* data, const HumanTemplate& humanTemplate, ZYRUnicodeString* error = nullptr);

    /// Makes a valid human editable.
    static HRESULT InitHumanDataForEdition(HumanData* data);

    /// All of the above in one call: a human at the origin of the current document's root product, with no undo step
    /// and without a change of selection. Null when there is no document, or the template cannot be read.
    static ZYRIPLMNavOccurrence* AddHuman(const HumanTemplate& humanTemplate);

    static Ref<ZYRIHumanXPlatformObject> CreatePLMOccurrenceObject(ZYRIPLMNavOccurrence* occurrence);
};
