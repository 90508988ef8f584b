// The product structure. A reference says what a product is; its occurrence says where it is, in the tree and in space.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "math/Transformation.h"
#include "model/ModelObject.h"

class ZYRIPLMNavOccurrence;

/// Something that has a place in the scene.
class ZYRIMovable : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRIMovable, ZYRBaseUnknown);

    /// The absolute position changed: its own or a father's, also by undo or redo.
    static constexpr ZYREventName MOVED() { return "MOVED"; }

    /// In the frame of its father.
    virtual ZYRMathTransformation GetPosition() const = 0;
    virtual HRESULT SetPosition(const ZYRMathTransformation& position) = 0;
    /// In the scene.
    virtual ZYRMathTransformation GetAbsPosition() const = 0;
    virtual HRESULT SetAbsPosition(const ZYRMathTransformation& position) = 0;
};

/// Triangles of one colour, in the product's own frame; counter-clockwise seen from outside.
struct ProductMesh {
    std::vector<ZYRMathPointf> positions;
    std::vector<ZYRMathVectorf> normals;  ///< One for each position.
    std::vector<std::uint32_t> indices;   ///< Three for each triangle.
    std::uint32_t rgb = 0xB0B6BE;         ///< 0xRRGGBB
};
using ProductShape = std::vector<ProductMesh>;

/// Marks the child of an occurrence that holds its features and draws them itself.
class ZYRIPLMNavRepOccurrence : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRIPLMNavRepOccurrence, ZYRBaseUnknown);
};

/// A product. It has one occurrence at a time.
class ZYRIPLMNavReference : public virtual ZYRBaseUnknown {
    ZYR_COMPONENT(ZYRIPLMNavReference, ZYRBaseUnknown);

    /// With no shape, an assembly.
    explicit ZYRIPLMNavReference(ZYRUnicodeString title, ProductShape shape = {})
        : _title(std::move(title)), _shape(std::move(shape)) {}

    const ZYRUnicodeString& GetTitle() const { return _title; }
    const ProductShape& GetShape() const { return _shape; }
    /// Whether it is a single part, under which no human can be created.
    virtual bool IsTerminal() const { return !_shape.empty(); }
    virtual ZYRString GetIconName() const { return IsTerminal() ? "I_Part" : "I_Product"; }
    /// The ZYRIPLMNavRepOccurrence that its occurrence gets as first child, if any.
    virtual ModelObject* GetRepresentation() const { return nullptr; }
    /// Null until it is added to a product.
    ZYRIPLMNavOccurrence* GetOccurrence() const { return _occurrence; }

private:
    friend class ZYRIPLMNavOccurrence;

    ZYRUnicodeString _title;
    ProductShape _shape;
    WeakRef<ZYRIPLMNavOccurrence> _occurrence;
};

/// The products that a product is made of.
class ZYRIPLMProducts : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRIPLMProducts, ZYRBaseUnknown);

    /// Null for a reference that has an occurrence already.
    virtual Ref<ZYRIPLMNavOccurrence> AddProduct(ZYRIPLMNavReference* reference,
                                                 const ZYRMathTransformation& position = {}) = 0;
    /// E_INVALIDARG for an occurrence that is not a child.
    virtual HRESULT RemoveProduct(ZYRIPLMNavOccurrence* occurrence) = 0;
};

/// Which of a product's representations is the current one: the one that its player plays and the tree marks.
class ZYRIPLMCurrentTechnoRepManager : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRIPLMCurrentTechnoRepManager, ZYRBaseUnknown);

    /// E_INVALIDARG for what is not one of the product's representations; it stays as it was.
    virtual HRESULT SetCurrentTechnoRep(ZYRBaseUnknown* representation) = 0;
    /// Null while none has been made current.
    virtual ZYRIPLMNavRepOccurrence* GetCurrentTechnoRep() const = 0;
};

/// A product in the document.
class ZYRIPLMNavOccurrence : public ModelObject,
                             public ZYRIMovable,
                             public ZYRIPLMProducts,
                             public ZYRIPLMCurrentTechnoRepManager {
    ZYR_COMPONENT(ZYRIPLMNavOccurrence, ModelObject);

    explicit ZYRIPLMNavOccurrence(ZYRIPLMNavReference& reference, const ZYRMathTransformation& position = {});

    ZYRString GetIconName() const override { return _reference->GetIconName(); }

    ZYRIPLMNavReference* GetReference() const { return _reference; }
    ZYRIPLMNavOccurrence* GetFather() const;
    std::vector<Ref<ZYRIPLMNavOccurrence>> GetChildren() const { return GetChildrenOfClass<ZYRIPLMNavOccurrence>(); }
    std::vector<Ref<ZYRIPLMNavRepOccurrence>> GetRepOccurrences() const {
        return GetChildrenOfClass<ZYRIPLMNavRepOccurrence>();
    }

    /// The attribute of the shown state. A hidden occurrence and all below it are neither drawn nor picked.
    static constexpr const char* kShownAttribute = "Shown";
    /// Its own state; a father's hiding does not change it.
    bool IsShown() const { return _shown; }
    /// Undoably.
    void SetShown(bool shown);
    /// It or one of its fathers is hidden.
    bool IsHiddenInScene() const;

    ZYRMathTransformation GetPosition() const override { return _position; }
    HRESULT SetPosition(const ZYRMathTransformation& position) override;
    ZYRMathTransformation GetAbsPosition() const override;
    HRESULT SetAbsPosition(const ZYRMathTransformation& position) override;

    Ref<ZYRIPLMNavOccurrence> AddProduct(ZYRIPLMNavReference* reference,
                                         const ZYRMathTransformation& position = {}) override;
    HRESULT SetCurrentTechnoRep(ZYRBaseUnknown* representation) override;
    ZYRIPLMNavRepOccurrence* GetCurrentTechnoRep() const override;

    /// A child that is no product, such as a feature container that the tree shows beside the products; undoably.
    void AddContainer(ModelObject& container) { AppendChild(container); }
    HRESULT RemoveProduct(ZYRIPLMNavOccurrence* occurrence) override;

private:
    void OnAttributeChanged(const ZYRString& attribute) override;
    void PublishMove();

    Ref<ZYRIPLMNavReference> _reference;
    ZYRMathTransformation _position;
    bool _shown = true;
    WeakRef<ZYRIPLMNavRepOccurrence> _currentRep;
};
