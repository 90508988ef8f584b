// The types of a human's features, and the functions that make and find them.
//
//     root                          also the human's representation occurrence, container and ZYRI3DGeoVisu
//       shape                       the body: "vision_param", ZYRIHumanAttachedCamera
//         mesh, poly-mesh           one pair for each skinned mesh, both with its name
//           appearance              perhaps, the mesh's own
//       skeleton
//         bone                      one for each joint, with its name
//       posture set, posture
//       animation set, animation, posture
//       attached product set, attached product
//       kinematic connection set, link to a mechanism, link to one of its parts, which has the name of its joint
#pragma once

#include "model/Feature.h"

class ZYRIRenderingMaterial;
struct HumanData;

namespace HumanFeatureType {
/// Every other type inherits this one.
inline constexpr const char* kContentSet = "ZYRVendraHumanContentSet";
inline constexpr const char* kRoot = "ZYRVendraHumanRoot";
inline constexpr const char* kShape = "ZYRVendraHumanCategoryShapeExt";
inline constexpr const char* kMesh = "ZYRVendraHumanMesh";
inline constexpr const char* kPolyMesh = "ZYRVendraHumanPolyMesh";
/// Under a mesh, beside its poly-mesh: the mesh's own appearance.
inline constexpr const char* kAppearance = "RenderingFeatureHuman";
inline constexpr const char* kSkeleton = "ZYRVendraHumanCategorySkeleton";
inline constexpr const char* kBone = "ZYRVendraHumanBone";
inline constexpr const char* kPostureSet = "ZYRVendraHumanPostureSet";
inline constexpr const char* kPosture = "ZYRVendraHumanPosture";
inline constexpr const char* kAnimationSet = "ZYRVendraHumanAnimationSet";
inline constexpr const char* kAnimation = "ZYRVendraHumanAnimation";
inline constexpr const char* kAttachedPrdSet = "ZYRVendraHumanAttachedPrdSet";
inline constexpr const char* kAttachedPrd = "ZYRVendraHumanAttachedPrd";
inline constexpr const char* kKinConnectionSet = "ZYRVendraHumanKinConnectionSet";
inline constexpr const char* kLinkToMechanism = "ZYRVendraHumanLinkToMechanism";
inline constexpr const char* kLinkToMechPart = "ZYRVendraHumanLinkToMechPart";
/// Beside a human, under the same product: the container that shows the human's links to mechanisms in the tree.
inline constexpr const char* kHumanScene = "ZYRVendraHumanSceneFeatCont";
}  // namespace HumanFeatureType

/// The feature nearest to the leaf of each path of the current selection, in selection order and without repeats.
SpecObjectArray GetSelectedFeatures();
/// Those of them that are postures, in the order of the tree.
SpecObjectArray SortAndFilterSelectedPostures();

/// Makes a feature before the father's child at `position`, or last for 0. Its alias is the text of `name` and the
/// next free number, as in "Posture.3". Null for an unknown type or an impossible position.
Ref<ZYRISpecObject> CreateHumanFeature(std::string_view type, ZYRISpecObject* father, std::string_view name,
                                       int position = 0);

/// A new last child of a posture set or an animation, which holds the human's current pose.
Ref<ZYRISpecObject> createFeaturePosture(HumanData* data, ZYRISpecObject* father);

// The appearances of a human's meshes. Each function takes the mesh's feature, and null gives null.

ZYRISpecObject* getPolyMeshFromMesh(ZYRISpecObject* mesh);
ZYRIRenderingMaterial* getRenderingMaterialFromMesh(ZYRISpecObject* mesh);
/// Gives the mesh an appearance that it is drawn in at once; null when the polymesh is not the mesh's or the mesh
/// already has one.
ZYRIRenderingMaterial* CreateHumanFeatureAppearance(HumanData* data, ZYRISpecObject* mesh, ZYRISpecObject* polymesh);
/// The mesh is drawn with its material again. E_INVALIDARG when the appearance is not the mesh's.
HRESULT DestroyHumanFeatureAppearance(HumanData* data, ZYRISpecObject* mesh, ZYRISpecObject* polymesh,
                                      ZYRIRenderingMaterial* appearance);

/// Shows the feature anew in the tree and in the views; its father publishes ZYRHumanFeatureVisuModified.
void UpdateFeatureVisu(ZYRISpecObject* feature);
