// What the headset view shows: the document's scene from the headset, the controllers and trackers, the chooser at
// the secondary controller, and, painted over it, the pad buttons, the trigger names and the haptic rings.
#pragma once

#include <QPointF>
#include <QPointer>
#include <array>
#include <optional>
#include <vector>

#include "immersive/Reps.h"
#include "immersive/Session.h"
#include "scene/ZYRViewer.h"

class QLabel;
class QWidget;
class ZYR3DCustomRep;

class HeadsetScene {
public:
    HeadsetScene();
    ~HeadsetScene();

    ZYRViewer& GetViewer() const { return *_viewer; }
    /// The view widget, over which the labels are placed.
    void SetWidget(QWidget* view);

    /// After a session starts or stops, or the chooser or the pad buttons change.
    void Refresh();
    /// One headset frame.
    void DrawFrame();

    /// The chooser's entry under a pixel of the view, or -1.
    int ChooserEntryAt(QPointF pixel) const;
    /// The pad button under a pixel of the view; zone 0 for none.
    std::pair<Headset::Hand, int> PadButtonAt(QPointF pixel) const;
    /// How many millimetres of the room one pixel covers at the depth of a room point.
    double MillimetresPerPixel(const ZYRMathPoint& room) const;

private:
    IVISUIScenario* Scenario() const;
    void Rebuild();
    void PlaceControllers(const IVISUIInteractionContext& context);
    void PlaceLabels(const IVISUIInteractionContext& context);
    std::optional<QPointF> PixelOf(const IVISUIInteractionContext& context, const ZYRMathPoint& room) const;

    Ref<ZYR3DViewer> _viewer;
    QPointer<QWidget> _view;
    QLabel* _noSession = nullptr;
    QWidget* _rings = nullptr;
    WeakRef<ZYR3DBagRep> _sharedScene;
    std::array<Ref<ZYR3DBagRep>, Headset::kHands> _controllers;
    Ref<ZYR3DCustomRep> _ray;
    /// The teleport arc and the ring where it lands.
    Ref<ZYR3DBagRep> _teleportArc;
    void PlaceTeleportArc(const IVISUIInteractionContext& context);
    Ref<ZYR3DBagRep> _trackers;
    /// One label for each entry, see-through, over the quad that draws the entry in the scene.
    std::vector<QLabel*> _chooser;
    /// The entries' quads, in the room's millimetres about their centres; shown facing the headset.
    Ref<ZYR3DBagRep> _chooserQuads;
    /// Each quad's width and height in millimetres.
    std::vector<std::pair<double, double>> _chooserSizes;
    void MakeChooserQuads();
    void PlaceChooser(const IVISUIInteractionContext& context);
    std::vector<std::pair<std::pair<Headset::Hand, int>, QLabel*>> _padButtons;
    std::array<QLabel*, Headset::kHands> _triggerTexts{};
    /// The displayers' texts and images, each a label named after its rep.
    std::vector<std::pair<WeakRef<ZYRSUIRep>, QLabel*>> _repLabels;
    Ref<ZYR3DBagRep> _boxes;
    void PlaceReps();
    /// The see-through boxes of every displayer's visible box reps.
    void MakeBoxes();
    static void StyleLabel(const ZYRSUIRep& rep, QLabel& label);
    /// Brings the labels and boxes up to their reps; false when reps came, went or hid, which needs a rebuild.
    bool UpdateReps();
    /// Pixels a model millimetre covers at a model point's depth.
    double PixelsPerMillimetre(const ZYRMathPoint& model) const;
    Subscriptions _changes;
    bool _stale = true;
    bool _repsChanged = false;
    /// Where the ray last met a surface, and how many frames ago it was looked for.
    struct RayPick {
        ZYRMathPoint from;
        ZYRMathVector along;
        double reach;
        int age;
    };
    std::optional<RayPick> _rayPick;
};
