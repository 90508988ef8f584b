// What the headset view shows: the document's scene from the headset, the controllers and trackers, and in that
// scene, facing the headset, the chooser at the secondary controller, the pad buttons about each pad, the trigger
// names under the triggers and the displayers' texts and images where they are placed. Those are the interface: their
// quads are drawn over the scene, so that nothing of it hides them. Only the haptic rings are painted over the view.
#pragma once

#include <QPointF>
#include <QPointer>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "headset/Reps.h"
#include "headset/Session.h"
#include "scene/ZYRViewer.h"

class QLabel;
class QWidget;
class ZYR3DCustomRep;
class ZYRPixelImage;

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
    /// What just ended and why, for some seconds.
    QLabel* _notice = nullptr;
    void ShowNotice();
    /// Before a session: the document viewer whose scene is shown, and where a new session would put the room.
    ZYRViewer* _previewOf = nullptr;
    Ref<IVISUIInteractionContext> _preview = MakeRef<IVISUIInteractionContext>();
    QWidget* _rings = nullptr;
    WeakRef<ZYR3DBagRep> _sharedScene;
    Headset::PerHand<Ref<ZYR3DBagRep>> _controllers;
    Ref<ZYR3DCustomRep> _ray, _litRay;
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
    /// A picture that stands in the headset's scene: a self-lit quad facing the headset, and over it a see-through
    /// label of the same text where the quad lands on the screen, to be read and clicked.
    struct Billboard {
        QLabel* label = nullptr;
        Ref<ZYR3DBagRep> placed;
        /// Of the quad, in millimetres of its own frame.
        double width = 0, height = 0;
        /// What it wears, so that it is painted again only when that changes.
        QString look;
        /// Of a text's picture, the font's pixel size.
        int texels = 0;
        /// Of words, the least height of the label that reads; 0 for a picture.
        int minimumHeight = 0;
    };
    Billboard& AddBillboard(std::vector<Billboard>& boards, const QString& name, const QString& text);
    /// Gives the board the picture that its label shows, and its quad the texture, of that size in millimetres.
    static void Wear(Billboard& board, const QImage& picture, Ref<ZYRPixelImage> texture, double width, double height);
    /// Puts the point `alignment` of the quad (0 to 1 from its left and from its bottom) on the model point `anchor`,
    /// `scale` model millimetres to one of the quad.
    void Place(Billboard& board, const ZYRMathPoint& anchor, QPointF alignment, double scale, bool shown);
    /// The see-through label covers the screen's picture of a quad of model corners.
    void Cover(QLabel& label, const std::array<ZYRMathPoint, 4>& corners) const;
    /// The headset's right and up in the model, for the frame being drawn.
    ZYRMathVector _facingRight, _facingUp;
    /// Every billboard's quad.
    Ref<ZYR3DBagRep> _billboards;
    std::vector<std::pair<Headset::Hand, int>> _padZones;
    std::vector<Billboard> _padButtons;
    std::vector<Billboard> _triggerTexts;
    std::vector<Headset::Hand> _triggerHands;
    void MakePadButtons();
    void PlacePadButtons(const IVISUIInteractionContext& context);
    /// The displayers' texts and images, each named after its rep.
    std::vector<WeakRef<ZYRSUIRep>> _reps;
    std::vector<Billboard> _repBoards;
    Ref<ZYR3DBagRep> _boxes;
    void PlaceReps();
    /// Lays the interface's labels out on the view: readable, within it, none over another.
    void LayOutLabels();
    /// The see-through boxes of every displayer's visible box reps.
    void MakeBoxes();
    /// Paints a rep's billboard again when its text, colour, height or picture changed, or a text is to be painted at
    /// another size (`texels`, the font's pixel size; 0 keeps it).
    static void RepaintBoard(const ZYRSUIRep& rep, Billboard& board, int texels = 0);
    /// Brings the billboards and boxes up to their reps; false when reps came, went or hid, which needs a rebuild.
    bool UpdateReps();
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
