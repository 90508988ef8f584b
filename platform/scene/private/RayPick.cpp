/*
 * Finds what a ray hits in a scene, nearest first, and builds path elements from picked objects.
 * PickAlongRay takes a snapshot of the shown surfaces, tests each in its mesh's own coordinates,
 * then filters and sorts the hits by their position along the ray. A pick's path element comes
 * from the last of its model objects.
 */
#include "scene/ZYRRayPick.h"

#include <algorithm>

#include "model/ModelObject.h"
#include "scene/private/Snapshot.h"

std::vector<ZYRPickPath> PickAlongRay(ZYR3DRep& root, const ZYRMathLine& ray, double nearLimit, double farLimit) {
    // A view from the ray's start along it only collects what is shown; nothing is culled by it.
    ZYRCamera camera;
    camera.eye = ray.origin;
    camera.sight = ray.direction;
    // A nearly vertical ray takes x as up, since z would be almost parallel to the sight.
    camera.up = std::abs(ray.direction.z) > 0.9 ? ZYRMathDirection(1, 0, 0) : ZYRMathDirection(0, 0, 1);
    const Snapshot snapshot(root, Projection(camera, {100, 100}), Snapshot::Highlights::LeftOut);
    struct Hit {
        double along;
        ZYRPickPath path;
    };
    std::vector<Hit> hits;
    for (const auto* surfaces : {&snapshot.surfaces, &snapshot.pickOnlySurfaces}) {
        for (const Snapshot::Surface& surface : *surfaces) {
            if (!surface.look.pickable || !surface.box.Intersect(ray)) continue;
            const ZYRMathLine local = surface.placement.Inverse() * ray;
            const std::optional<double> distance = surface.mesh->Intersect(local);
            if (!distance) continue;
            // The distance is in local units, which a scaling placement stretches, so the hit is
            // carried back and measured along the scene's ray.
            const ZYRMathPoint point = surface.placement * local.PointAt(*distance);
            const double along = ray.ParameterOf(point);
            if (along < nearLimit || along > farLimit) continue;
            std::vector<Ref<ZYR3DRep>> reps;
            // Climbs towards the root, inserting in front so that the outermost rep comes first;
            // node 0 is left out.
            for (int node = surface.node; node > 0; node = snapshot.nodes[node].parent)
                reps.insert(reps.begin(), snapshot.nodes[node].rep);
            hits.push_back({along, ZYRPickPath(std::move(reps), point)});
        }
    }
    // Equal distances keep their order, with drawn surfaces before pick-only ones.
    std::ranges::stable_sort(hits, {}, &Hit::along);
    std::vector<ZYRPickPath> paths;
    for (Hit& hit : hits) paths.push_back(std::move(hit.path));
    return paths;
}

ZYRVisManager* ZYRVisManager::GetVisManager() {
    static ZYRVisManager manager;
    return &manager;
}

Ref<ZYRPathElement> ZYRVisManager::GeneratePathElementFromPickPath(const ZYRPickPath& pick) const {
    const std::vector<ZYRBaseUnknown*> objects = pick.GetModelObjects();
    return objects.empty() ? nullptr : ZYRIBuildPath(objects.back());
}

Ref<ZYRPathElement> ZYRIBuildPath(ZYRBaseUnknown* object) {
    if (auto* model = Cast<ModelObject>(object)) return model->GetPath();
    return object ? MakeRef<ZYRPathElement>(object) : nullptr;
}
