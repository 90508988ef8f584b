#include "headset/private/HeadsetScene.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "core/Catalogues.h"
#include "core/Clock.h"
#include "core/Environment.h"
#include "core/Files.h"
#include "frame/Editor.h"
#include "headset/Avatar.h"
#include "headset/HeadsetWindow.h"
#include "headset/Picking.h"
#include "model/Selection.h"
#include "scene/Markers.h"
#include "scene/MeshRep.h"
#include "scene/ZYRPixelImage.h"

using namespace Headset;

namespace {

constexpr double kRayLength = 4000;   // mm of the room
constexpr double kRingSeconds = 0.3;  // how long a haptic ring shows after its pulse
// The pad buttons stand about their pad as a person looking at it sees it, in millimetres of the room.
constexpr double kPadSpread = 42;                // from the pad's middle to a zone's button
constexpr double kPadLift = 30;                  // the buttons' middle above the pad
constexpr double kPadSideOverlap = 12;           // how far a side zone's button reaches back over the pad
constexpr double kTriggerReach = 30;             // from the trigger in to its name, toward the other hand
const ZYRMathPoint kPadCentre{0, -20, -20};      // in the controller's frame, as ControllerModel draws it
const ZYRMathPoint kTriggerCentre{0, -69, -43};  // likewise
// A text rep is painted at about the size that it shows, its font's pixel size standing for its height, and again
// when that size has changed by more than a quarter.
constexpr int kFirstTextPixels = 48;
constexpr double kTextRepaint = 1.25;
constexpr ZYRColorRGBA kControllerColor{70, 74, 82};
constexpr ZYRColorRGBA kActiveColor{80, 150, 230};
constexpr ZYRColorRGBA kRayColor{90, 200, 255};
constexpr ZYRColorRGBA kLitRayColor{255, 200, 40};  // the ray once it meets what the command highlights
constexpr ZYRColorRGBA kTrackerColor{40, 40, 44};
constexpr double kLabelMillimetresPerPixel = 1.0;  // room size of a controller's labels for each pixel of theirs
constexpr double kChooserLift = 40;                // mm from the secondary controller to the chooser's lowest entry
constexpr double kChooserGap = 3;                  // mm between entries
constexpr int kTexelsPerPixel = 2;
// The least height in pixels of a label of words, that it reads at any size of the view.
constexpr int kReadablePixels = 18;
constexpr const char* kSeeThrough = "QLabel { color: transparent; background: transparent; }";

/// A copy of a Qt picture that a mesh can wear.
Ref<ZYRPixelImage> ToTexture(const QImage& picture) {
    const QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888);
    Ref<ZYRPixelImage> texture = ZYRPixelImage::Create(rgba.width(), rgba.height(), ZYRPixelImage::Format::RGBA);
    if (!texture) return texture;
    const std::span<std::uint8_t> pixels = texture->GetPixelsToModify();
    const auto row = std::size_t(rgba.width()) * 4;
    for (int y = 0; y < rgba.height(); ++y) std::copy_n(rgba.constScanLine(y), row, pixels.data() + y * row);
    return texture;
}

/// A Qt copy of a pixel image, upright.
QImage ToImage(const ZYRPixelImage& image) {
    const int width = image.GetWidth(), height = image.GetHeight();
    const std::span<const std::uint8_t> pixels = image.GetPixels();
    const int channels = image.GetFormat() == ZYRPixelImage::Format::RGBA  ? 4
                         : image.GetFormat() == ZYRPixelImage::Format::RGB ? 3
                                                                           : 1;
    QImage picture(width, height, QImage::Format_RGBA8888);
    for (int y = 0; y < height; ++y) {
        const int row = image.IsBottomUp() ? height - 1 - y : y;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* texel = pixels.data() + (std::size_t(row) * width + x) * channels;
            const int alpha = channels == 4 ? texel[3] : 255;
            picture.setPixelColor(
                x, y,
                channels == 1 ? QColor(texel[0], texel[0], texel[0]) : QColor(texel[0], texel[1], texel[2], alpha));
        }
    }
    return picture;
}

/// A label of the headset's interface: it paints its billboard's picture over its whole rectangle, so that nothing of
/// the scene, nor the markers painted over it, hides it. Its text stays the words that it shows.
class BoardLabel : public QLabel {
public:
    using QLabel::QLabel;
    void SetPicture(QImage picture) {
        _picture = std::move(picture);
        update();
    }
    /// Of a text rep: its words and colour, which it paints itself, wrapped, where its picture would be too narrow to
    /// read.
    void SetWords(const QString& words, QColor colour) {
        _words = words;
        _colour = colour;
    }
    bool HasWords() const { return !_words.isEmpty(); }
    /// The lines that its words take at a height of `linePixels` within `width`.
    int LinesWithin(double width, int linePixels) const {
        QFont font;
        font.setPixelSize(TextPixels(linePixels));
        const QRect bounds = QFontMetrics(font).boundingRect(QRect(0, 0, int(width), 100000),
                                                             Qt::TextWordWrap | Qt::AlignHCenter, _words);
        return std::max(1, int(std::ceil(bounds.height() / double(linePixels))));
    }
    void SetWrapped(bool wrapped, int linePixels) {
        if (wrapped == _wrapped && linePixels == _linePixels) return;
        _wrapped = wrapped;
        _linePixels = linePixels;
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        if (_picture.isNull()) return QLabel::paintEvent(event);
        QPainter painter(this);
        if (_wrapped) {
            QFont font;
            font.setPixelSize(TextPixels(_linePixels));
            painter.setFont(font);
            painter.setPen(_colour);
            painter.drawText(rect(), Qt::TextWordWrap | Qt::AlignCenter, _words);
            return;
        }
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), _picture);
    }

private:
    static int TextPixels(int linePixels) { return std::max(8, int(linePixels * 0.8)); }
    QImage _picture;
    QString _words;
    QColor _colour;
    bool _wrapped = false;
    int _linePixels = 0;
};

/// A quad of `width` by `height` about its centre, facing +z, wearing `texture` upright, drawn over the scene.
Ref<VisPrimitiveGroupRep> TexturedQuad(double width, double height, Ref<ZYRPixelImage> texture) {
    const auto x = float(width / 2);
    const auto y = float(height / 2);
    ZYRMeshData mesh;
    mesh.positions = {{-x, -y, 0}, {x, -y, 0}, {x, y, 0}, {-x, y, 0}};
    mesh.normals.assign(4, {0, 0, 1});
    mesh.uvs = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    mesh.indices = {0, 1, 2, 0, 2, 3};
    auto quad = VisPrimitiveGroupRep::CreateRep(
        std::move(mesh),
        {.texture = std::move(texture), .specular = 0, .twoSided = true, .selfLit = true, .overScene = true});
    quad->SetPickMode(PickMode::NotPickable);
    return quad;
}

QString Text(std::string_view key) {
    return QString::fromStdString(ZYRMsgCatalog::BuildMessage("ZYRHeadset", key));
}

constexpr int kPadIconSize = 24;

/// An icon of a pad button, found along the graphic path; a blank square when it is missing.
QPixmap PadIcon(const std::string& name) {
    static std::map<std::string, QPixmap> loaded;
    auto [known, added] = loaded.try_emplace(name);
    if (added) {
        const std::optional<std::string> path = ZYRFindPath(name, ZYRGraphicPath);
        QPixmap picture(path ? QString::fromStdString(*path) : QString());
        known->second = picture.isNull()
                            ? QPixmap(kPadIconSize, kPadIconSize)
                            : picture.scaled(kPadIconSize, kPadIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (picture.isNull()) known->second.fill(Qt::transparent);
    }
    return known->second;
}

/// A widget as the view would show it, with its children, at two texels a pixel.
QImage PictureOf(QWidget& widget) {
    widget.ensurePolished();
    widget.adjustSize();
    QImage picture(widget.size() * kTexelsPerPixel, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(kTexelsPerPixel);
    picture.fill(Qt::transparent);
    widget.render(&picture, {}, {}, QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return picture;
}

/// A pad button: its icon in the left padding, then its text, on the buttons' blue.
QImage PadButtonPicture(const std::string& text, const std::string& icon) {
    QLabel label(QString::fromStdString(text));
    label.setStyleSheet(QString("QLabel { color: white; background: rgb(30, 60, 110); padding: 2px 5px 2px %1px; "
                                "min-height: %2px; }")
                            .arg(icon.empty() ? 5 : kPadIconSize + 7)
                            .arg(icon.empty() ? 0 : kPadIconSize));
    if (!icon.empty()) {
        auto* shown = new QLabel(&label);
        shown->setStyleSheet("QLabel { background: transparent; padding: 0; }");
        shown->setGeometry(3, 2, kPadIconSize, kPadIconSize);
        shown->setPixmap(PadIcon(icon));
    }
    return PictureOf(label);
}

QImage TriggerTextPicture(const QString& text) {
    QLabel label(text);
    label.setStyleSheet("QLabel { color: white; background: rgb(24, 26, 30); padding: 1px 4px; }");
    return PictureOf(label);
}

/// A text rep's words in its colour on nothing; the font's pixel size stands for the text height, as Width says.
/// Gives the picture and how far its baseline is above its bottom.
std::pair<QImage, int> TextPicture(const ZYRSUI2DTextRep& rep, int pixels) {
    QFont font;
    font.setPixelSize(pixels);
    const QFontMetricsF metrics(font);
    const QString words = QString::fromStdString(rep.GetText());
    QImage picture(int(std::ceil(metrics.horizontalAdvance(words))) + 2, int(std::ceil(metrics.height())),
                   QImage::Format_ARGB32);
    // The empty texels wear the text's colour too, so that filtering gives the letters no dark rim.
    const ZYRColorRGBA colour = rep.GetColor();
    picture.fill(QColor(colour.red, colour.green, colour.blue, 0));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(QColor(colour.red, colour.green, colour.blue));
    painter.drawText(QPointF(1, metrics.ascent()), words);
    painter.end();
    return {picture, picture.height() - int(std::lround(metrics.ascent()))};
}

const char* HandPart(Hand hand) {
    return hand == Hand::Right ? "Right" : "Left";
}

Ref<ZYR3DBagRep> ControllerModel() {
    // In the controller's frame: x right, y up from the pad, z backwards along the grip.
    auto model = ZYR3DBagRep::CreateRep();
    const auto grip = ZYR3DCuboidRep::CreateRep({-18, -60, -30}, {36, 0, 0}, {0, 40, 0}, {0, 0, 130});
    const auto trigger = ZYR3DCuboidRep::CreateRep({-8, -80, -55}, {16, 0, 0}, {0, 22, 0}, {0, 0, 24});
    auto pad = ZYR3DCustomRep::CreateRep();
    pad->AddGP(ZYR3DArcCircleGP({0, -20, -20}, {0, 1, 0}, {1, 0, 0}, 24), {.color = kActiveColor, .thickness = 2});
    model->AddChild(grip);
    model->AddChild(trigger);
    model->AddChild(pad);
    model->SetColorRGBA(kControllerColor);
    model->SetPickMode(PickMode::NotPickable);
    return model;
}

/// Paints a ring about each vibrating controller, as wide as its amplitude.
class HapticRings : public QWidget {
public:
    explicit HapticRings(QWidget* parent) : QWidget(parent) {
        setObjectName("HapticRings");
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }
    PerHand<std::optional<QPointF>> centres;

    bool Flashes(Hand hand) const {
        const HapticRecord& record = HeadsetSystem::Get().GetHaptics(hand);
        return centres[hand] && record.pulses > 0 && Clock::Now() - record.time <= kRingSeconds;
    }
    /// Shown only while a ring flashes, so that the view has nothing to paint over its frame the rest of the time.
    void Refresh() {
        const bool flashing = Flashes(Hand::Right) || Flashes(Hand::Left);
        if (flashing != isVisible()) setVisible(flashing);
        if (flashing) update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        for (const Hand hand : {Hand::Right, Hand::Left}) {
            const HapticRecord& record = HeadsetSystem::Get().GetHaptics(hand);
            const auto& centre = centres[hand];
            if (!Flashes(hand)) continue;
            painter.setPen(QPen(QColor(255, 170, 40), 3));
            const double radius = 14 + 26 * record.amplitude;
            painter.drawEllipse(*centre, radius, radius);
        }
    }
};

}  // namespace

namespace {

struct HeadsetOnlyReps {
    /// Held weakly: a rep goes from the headset with its owner, as an avatar that is not deleted by hand.
    std::vector<WeakRef<ZYR3DRep>> reps;
    Signal<> changed;
};
HeadsetOnlyReps& OnlyInHeadset() {
    static auto& reps = *new HeadsetOnlyReps;
    return reps;
}

}  // namespace

void SetHeadsetOnlyRep(ZYR3DRep* rep, bool shown) {
    if (!rep) return;
    std::vector<WeakRef<ZYR3DRep>>& reps = OnlyInHeadset().reps;
    std::erase_if(reps, [](const WeakRef<ZYR3DRep>& held) { return !held.Get(); });
    const auto found = std::ranges::find_if(reps, [rep](const WeakRef<ZYR3DRep>& held) { return held.Get() == rep; });
    if (shown == (found != reps.end())) return;
    if (shown) {
        reps.emplace_back(rep);
    } else {
        reps.erase(found);
    }
    OnlyInHeadset().changed.Emit();
}

HeadsetScene::HeadsetScene() : _viewer(MakeRef<ZYR3DViewer>("HeadsetView", ZYRViewer::Role::Embedded)) {
    _viewer->SetNavigationEnabled(false);
    _viewer->SetShowReferenceAxis(false);
    for (auto& controller : _controllers) controller = ControllerModel();
    for (Ref<ZYR3DCustomRep>* ray : {&_ray, &_litRay}) {
        *ray = ZYR3DCustomRep::CreateRep();
        (*ray)->SetPickMode(PickMode::NotPickable);
    }
    _teleportArc = ZYR3DBagRep::CreateRep();
    _teleportArc->SetPickMode(PickMode::NotPickable);
    _trackers = ZYR3DBagRep::CreateRep();
    _trackers->SetPickMode(PickMode::NotPickable);
    _boxes = ZYR3DBagRep::CreateRep();
    _boxes->SetPickMode(PickMode::NotPickable);
    _chooserQuads = ZYR3DBagRep::CreateRep();
    _chooserQuads->SetPickMode(PickMode::NotPickable);
    // The entries' labels show them.
    _chooserQuads->SetShowMode(ShowMode::Hidden);
    _billboards = ZYR3DBagRep::CreateRep();
    _billboards->SetPickMode(PickMode::NotPickable);
    _changes += ZYRIVRepDisplayer::AnyChange().Connect([this] { _stale = true; });
    _changes += ZYRIVRepDisplayer::AnyRepChange().Connect([this] { _repsChanged = true; });
    ZYRImmersiveSessionController* session = ZYRImmersiveSessionController::GetInstance(1);
    _changes += session->GetTrackerUIController()->Changed.Connect([this] { _stale = true; });
    _changes += session->Changed.Connect([this] { Refresh(); });
    _changes += IVISUIManager::GetManager()->Changed.Connect([this] { _stale = true; });
    _changes += OnlyInHeadset().changed.Connect([this] { _stale = true; });
}

HeadsetScene::~HeadsetScene() {
    _viewer->Destroy();
}

void HeadsetScene::SetWidget(QWidget* view) {
    _view = view;
    _noSession = new QLabel(Text("NoSession"), view);
    _noSession->setObjectName("NoSession");
    _noSession->setAlignment(Qt::AlignCenter);
    _noSession->setStyleSheet("QLabel { color: #d8dce4; background: #2b2f36; font-size: 18px; }");
    _notice = new QLabel(view);
    _notice->setObjectName("HeadsetNotice");
    _notice->setAlignment(Qt::AlignCenter);
    _notice->setWordWrap(true);
    _notice->setAttribute(Qt::WA_TransparentForMouseEvents);
    _notice->setStyleSheet(
        "QLabel { color: white; background: rgba(150, 40, 30, 220); font-size: 15px; padding: 6px 10px; }");
    _notice->hide();
    _rings = new HapticRings(view);
    Refresh();
}

IVISUIScenario* HeadsetScene::Scenario() const {
    // The session's, or that of a headset command that runs without a session.
    ZYRImmersiveSessionController* session = ZYRImmersiveSessionController::GetInstance(0);
    IVISUIScenario* scenario = session ? session->Scenario() : nullptr;
    return scenario ? scenario : IVISUIManager::GetManager()->GetActiveScenario();
}

void HeadsetScene::Refresh() {
    _stale = true;
    Rebuild();
    DrawFrame();
}

void HeadsetScene::Rebuild() {
    if (!_view) return;
    _stale = false;
    ZYR3DBagRep& root = _viewer->GetMain3DViewpoint()->GetRootRep();
    root.Empty();
    for (QLabel* label : _chooser) delete label;
    _chooser.clear();
    _chooserQuads->Empty();
    _chooserSizes.clear();
    for (std::vector<Billboard>* boards : {&_padButtons, &_triggerTexts, &_repBoards}) {
        for (const Billboard& board : *boards) delete board.label;
        boards->clear();
    }
    _padZones.clear();
    _triggerHands.clear();
    _reps.clear();
    _billboards->Empty();
    _boxes->Empty();

    IVISUIScenario* scenario = Scenario();
    // Before a session the headset already shows the document's room and the rig, as it stands in a new session.
    ZYRViewer* desktop = scenario ? scenario->GetViewer() : ZYRViewer::GetCurrentViewer();
    _previewOf = scenario ? nullptr : desktop;
    _noSession->setVisible(!scenario || !desktop);
    if (!desktop) return;

    // The document's scene comes first, shared with the desktop view; then the headset's own parts.
    root.AddSharedChild(&desktop->GetMain3DViewpoint()->GetRootRep());
    for (const auto& controller : _controllers) root.AddChild(controller);
    root.AddChild(_ray);
    root.AddChild(_litRay);
    root.AddChild(_teleportArc);
    root.AddChild(_trackers);
    root.AddChild(_boxes);
    root.AddChild(_chooserQuads);
    root.AddChild(_billboards);
    _viewer->SetInfiniteEnvironment(desktop->GetInfiniteEnvironment());
    if (_previewOf) return;
    for (const WeakRef<ZYR3DRep>& rep : OnlyInHeadset().reps) {
        if (ZYR3DRep* shown = rep.Get()) root.AddSharedChild(shown);
    }
    MakeBoxes();
    for (const ZYRIVRepDisplayer* displayer : ZYRIVRepDisplayer::All()) {
        for (const auto& [name, weak] : displayer->GetReps()) {
            ZYRSUIRep* rep = weak.Get();
            if (!rep || !rep->IsVisible() || dynamic_cast<ZYRSUIBoxRep*>(rep)) continue;
            _reps.emplace_back(rep);
            RepaintBoard(*rep, AddBillboard(_repBoards, QString::fromStdString(name), {}));
        }
    }

    MakePadButtons();

    ZYRImmersiveSessionController& session = *ZYRImmersiveSessionController::GetInstance(0);
    ZYRIVUIController* ui = session.UIController(0);
    if (ui && ui->IsChooserOpen()) {
        const auto& entries = ui->GetEntries();
        for (int i = 0; i < int(entries.size()); ++i) {
            const SkillSetEntry& entry = entries[i];
            auto* label = new QLabel(QString::fromStdString(entry.name), _view);
            label->setObjectName(QString("ChooserEntry%1").arg(i));
            const bool highlighted = i == ui->GetHighlighted();
            label->setStyleSheet(QString("QLabel { color: white; background: rgb(%1, %2, %3); padding: 4px 10px; "
                                         "border: 2px solid %4; }")
                                     .arg(entry.red)
                                     .arg(entry.green)
                                     .arg(entry.blue)
                                     .arg(highlighted ? "white" : "transparent"));
            label->adjustSize();
            label->setAlignment(Qt::AlignCenter);
            label->show();
            _chooser.push_back(label);
        }
        // One column of equal entries.
        int width = 0;
        for (const QLabel* label : _chooser) width = std::max(width, label->width());
        for (QLabel* label : _chooser) label->resize(width, label->height());
        MakeChooserQuads();
    }
}

void HeadsetScene::MakeChooserQuads() {
    // Each entry is painted as its label would look, and the label, see-through, only stands over it to be read and
    // clicked.
    const ZYRIVUIController* ui = ZYRImmersiveSessionController::GetInstance(0)->UIController(0);
    const auto& entries = ui->GetEntries();
    for (int i = 0; i < int(_chooser.size()); ++i) {
        QLabel* label = _chooser[i];
        const SkillSetEntry& entry = entries[i];
        QImage picture(label->size() * kTexelsPerPixel, QImage::Format_ARGB32);
        picture.setDevicePixelRatio(kTexelsPerPixel);
        picture.fill(QColor(entry.red, entry.green, entry.blue));
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::TextAntialiasing);
        if (i == ui->GetHighlighted()) {
            painter.setPen(QPen(Qt::white, 2));
            painter.drawRect(QRectF(label->rect()).adjusted(1, 1, -1, -1));
        }
        painter.setPen(Qt::white);
        painter.setFont(label->font());
        painter.drawText(label->rect(), Qt::AlignCenter, label->text());
        painter.end();
        const double width = label->width() * kLabelMillimetresPerPixel;
        const double height = label->height() * kLabelMillimetresPerPixel;
        _chooserSizes.emplace_back(width, height);
        auto placed = ZYR3DBagRep::CreateRep();
        placed->AddChild(TexturedQuad(width, height, ToTexture(picture)));
        _chooserQuads->AddChild(placed);
    }
}

void HeadsetScene::PlaceChooser(const IVISUIInteractionContext& context) {
    // The entries stand in a column above the secondary controller, facing the headset, and go where it goes.
    const State& state = HeadsetSystem::Get().GetState();
    const ZYRMath3x3Matrix facing = state.head.orientation.ToMatrix();
    const ZYRMathVector right = facing * ZYRMathVector(1, 0, 0);
    const ZYRMathVector up = facing * ZYRMathVector(0, 1, 0);
    ZYRMathPoint anchor = state.controllers[OtherHand(state.primary)].position;
    // A hand out of sight still brings the chooser into the view's edge, as the nearest place that can be read.
    double columnWidth = 0;
    double columnHeight = kChooserLift - kChooserGap;
    for (const auto& [width, height] : _chooserSizes) {
        columnWidth = std::max(columnWidth, width);
        columnHeight += height + kChooserGap;
    }
    const auto low = PixelOf(context, anchor - right * (columnWidth / 2));
    const auto high = PixelOf(context, anchor + right * (columnWidth / 2) + up * columnHeight);
    if (low && high) {
        constexpr double kMargin = 4;
        const double spanX = high->x() - low->x();
        const double spanY = low->y() - high->y();
        const double shiftX =
            std::clamp(low->x(), kMargin, std::max(kMargin, _view->width() - spanX - kMargin)) - low->x();
        const double shiftY =
            std::clamp(high->y(), kMargin, std::max(kMargin, _view->height() - spanY - kMargin)) - high->y();
        const double millimetres = MillimetresPerPixel(anchor);
        anchor = anchor + right * (shiftX * millimetres) - up * (shiftY * millimetres);
    }
    double lift = kChooserLift;
    for (int i = int(_chooser.size()) - 1; i >= 0; --i) {
        QLabel* label = _chooser[i];
        auto& quad = static_cast<ZYR3DBagRep&>(*_chooserQuads->GetChildren()[i]);
        const auto [width, height] = _chooserSizes[i];
        const ZYRMathPoint centre = anchor + up * (lift + height / 2);
        lift += height + kChooserGap;
        // Sized in the room, as the offsets above are.
        const double scale = context.GetScale();
        quad.SetMatrix(context.ToModel(Pose{centre, state.head.orientation}) *
                       ZYRMathTransformation(ZYRMath3x3Matrix::Scaling(scale, scale, scale), ZYRMathVector()));
        const auto corner = [&](double sx, double sy) {
            return context.ToModel(Pose{centre + right * (sx * width) + up * (sy * height), {}}).GetOrigin();
        };
        Cover(*label, {corner(-0.5, -0.5), corner(0.5, -0.5), corner(0.5, 0.5), corner(-0.5, 0.5)});
    }
}

std::optional<QPointF> HeadsetScene::PixelOf(const IVISUIInteractionContext& context, const ZYRMathPoint& room) const {
    const auto pixel = _viewer->GetPixelFromPoint(context.ToModel(Pose{room, {}}).GetOrigin());
    if (!pixel) return std::nullopt;
    return QPointF(pixel->x, pixel->y);
}

void HeadsetScene::PlaceControllers(const IVISUIInteractionContext& context) {
    const State& state = HeadsetSystem::Get().GetState();
    IVISUIScenario* scenario = Scenario();
    const IVISUIBehavior* renderModel =
        scenario ? scenario->GetBehavior(IVISUIScenario::kRenderModelBehaviour) : nullptr;
    const bool shown = state.tracked && (!renderModel || renderModel->IsActive());
    for (const Hand hand : {Hand::Right, Hand::Left}) {
        ZYR3DBagRep& model = *_controllers[hand];
        model.SetMatrix(context.ToModel(state.controllers[hand]));
        model.SetShowMode(shown ? ShowMode::Shown : ShowMode::Hidden);
    }

    // The ray of the primary controller, to the model's ground or its full length.
    ZYRImmersiveSessionController* session = ZYRImmersiveSessionController::GetInstance(0);
    const ZYRIVUIController* ui = session ? session->UIController(0) : nullptr;
    const ZYRMathTransformation primary = context.ToModel(state.controllers[state.primary]);
    const ZYRMathPoint from = primary.GetOrigin();
    const ZYRMathVector along = -primary.GetMatrix().Column(2).Normalized();
    double length = kRayLength * context.GetScale();
    if (along.z < -1e-6 && from.z > 0) length = std::min(length, -from.z / along.z);
    // While it is cast, the ray ends on the first surface that it meets: looked for again when the ray moves, and
    // a few times a second for what moves under a still one.
    const bool rayCast = scenario && ui && ui->ShowsRay();
    if (rayCast && scenario->GetViewer()) {
        constexpr int kFramesBetweenPicks = 6;
        const bool moved =
            !_rayPick || Distance(_rayPick->from, from) > 1e-6 || (_rayPick->along - along).Norm() > 1e-9;
        if (moved || ++_rayPick->age >= kFramesBetweenPicks) {
            const std::vector<ZYRPickPath> hits = PickAlongRay(
                scenario->GetViewer()->GetMain3DViewpoint()->GetRootRep(), {from, ZYRMathDirection(along)}, 0, length);
            const double reach = hits.empty() ? length : Dot(hits.front().GetGlobalIntersection() - from, along);
            _rayPick = RayPick{from, along, std::max(0.0, reach), 0};
        }
        length = std::min(length, _rayPick->reach);
    } else {
        _rayPick.reset();
    }
    const ZYRMathPoint hit = from + along * length;
    std::vector<ZYRMathPoint> lines = {from, hit};
    const double mark = 15 * context.GetScale();
    for (const ZYRMathVector& axis : {ZYRMathI, ZYRMathJ, ZYRMathK}) {
        lines.push_back(hit - axis * mark);
        lines.push_back(hit + axis * mark);
    }
    const bool controllerUI = !session || session->IsControllerUIShown();
    const bool cast = shown && controllerUI && rayCast;
    // It lights while what it points at is highlighted, as a human that a pull would take is.
    const ZYRFrmEditor* editor = ZYRFrmEditor::GetCurrentEditor();
    const bool lit = cast && editor && editor->GetHSO() && !editor->GetHSO()->GetElements().empty();
    for (const auto& [rep, color, thickness] :
         {std::tuple(&_ray, kRayColor, 2), std::tuple(&_litRay, kLitRayColor, 4)}) {
        const bool on = cast && lit == (rep == &_litRay);
        (*rep)->SetShowMode(on ? ShowMode::Shown : ShowMode::Hidden);
        if (!on) continue;
        if ((*rep)->GetGPs().empty()) {
            (*rep)->AddGP(ZYR3DLineGP(lines), {.color = color, .thickness = thickness});
        } else {
            (*rep)->ReplaceGP(0, ZYR3DLineGP(lines));
        }
    }

    PlaceTeleportArc(context);

    _trackers->Empty();
    for (const auto& tracker : state.trackers) {
        if (!tracker || !state.tracked) continue;
        const ZYRMathTransformation at = context.ToModel(*tracker);
        auto puck = MakeRef<ZYR3DCuboidRep>(
            at * ZYRMathTransformation(ZYRMath3x3Matrix::Scaling(70, 25, 70), ZYRMathVector(-35, -12, -35)));
        puck->SetColorRGBA(kTrackerColor);
        _trackers->AddChild(puck);
    }
}

void HeadsetScene::PlaceTeleportArc(const IVISUIInteractionContext& context) {
    ZYRImmersiveSessionController* session = ZYRImmersiveSessionController::GetInstance(0);
    const std::optional<TeleportAim>* aim = session ? &session->GetTeleportAim() : nullptr;
    _teleportArc->Empty();
    if (!aim || !*aim || (*aim)->arc.size() < 2) return;
    const auto model = [&](const ZYRMathPoint& room) { return context.ToModel(Pose{room, {}}).GetOrigin(); };
    std::vector<ZYRMathPoint> lines;
    for (std::size_t i = 1; i < (*aim)->arc.size(); ++i) {
        lines.push_back(model((*aim)->arc[i - 1]));
        lines.push_back(model((*aim)->arc[i]));
    }
    // Green where the user can go, grey where the arc finds no floor.
    const ZYRColorRGBA colour = (*aim)->target ? ZYRColorRGBA{80, 230, 120} : ZYRColorRGBA{160, 160, 160};
    auto arc = ZYR3DCustomRep::CreateRep();
    arc->SetPickMode(PickMode::NotPickable);
    arc->AddGP(ZYR3DLineGP(std::move(lines)), {.color = colour, .thickness = 3});
    if ((*aim)->target) {
        const ZYRMath3x3Matrix& axes = context.GetTransformation().GetMatrix();
        arc->AddGP(ZYR3DArcCircleGP(model(*(*aim)->target), axes.Column(1).Normalized(), axes.Column(0).Normalized(),
                                    250 * context.GetScale()),
                   {.color = colour, .thickness = 3});
    }
    _teleportArc->AddChild(arc);
}

void HeadsetScene::PlaceLabels(const IVISUIInteractionContext& context) {
    const State& state = HeadsetSystem::Get().GetState();
    auto* rings = static_cast<HapticRings*>(_rings);
    for (const Hand hand : {Hand::Right, Hand::Left}) {
        rings->centres[hand] = PixelOf(context, state.controllers[hand].position);
    }
    PlacePadButtons(context);
    PlaceChooser(context);
    rings->Refresh();
}

HeadsetScene::Billboard& HeadsetScene::AddBillboard(std::vector<Billboard>& boards, const QString& name,
                                                    const QString& text) {
    Billboard& board = boards.emplace_back();
    board.label = new BoardLabel(text, _view);
    board.label->setObjectName(name);
    // The view takes the press itself: a click may change the buttons, and so delete the label under it.
    board.label->setAttribute(Qt::WA_TransparentForMouseEvents);
    board.label->setStyleSheet(kSeeThrough);
    board.label->hide();
    board.placed = ZYR3DBagRep::CreateRep();
    board.placed->SetShowMode(ShowMode::Hidden);
    _billboards->AddChild(board.placed);
    return board;
}

void HeadsetScene::Wear(Billboard& board, const QImage& picture, Ref<ZYRPixelImage> texture, double width,
                        double height) {
    // The label shows the picture; the quad stays for the room's sizes and depths, unseen beneath it.
    board.placed->Empty();
    board.placed->AddChild(TexturedQuad(width, height, std::move(texture)));
    board.width = width;
    board.height = height;
    static_cast<BoardLabel*>(board.label)->SetPicture(picture);
}

void HeadsetScene::Place(Billboard& board, const ZYRMathPoint& anchor, QPointF alignment, double scale, bool shown) {
    const ZYRMathVector right = _facingRight * (board.width * scale);
    const ZYRMathVector up = _facingUp * (board.height * scale);
    const ZYRMathPoint centre = anchor + right * (0.5 - alignment.x()) + up * (0.5 - alignment.y());
    board.placed->SetMatrix(ZYRMathTransformation(
        ZYRMath3x3Matrix(_facingRight * scale, _facingUp * scale, Cross(_facingRight, _facingUp) * scale),
        centre.AsVector()));
    // Its label shows it; the quad only gives the label its place and size.
    board.placed->SetShowMode(ShowMode::Hidden);
    if (!shown) {
        board.label->hide();
        return;
    }
    Cover(*board.label, {centre - right * 0.5 - up * 0.5, centre + right * 0.5 - up * 0.5,
                         centre + right * 0.5 + up * 0.5, centre - right * 0.5 + up * 0.5});
}

void HeadsetScene::Cover(QLabel& label, const std::array<ZYRMathPoint, 4>& corners) const {
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    for (const ZYRMathPoint& corner : corners) {
        const auto pixel = _viewer->GetPixelFromPoint(corner);
        if (!pixel) {
            label.hide();
            return;
        }
        left = std::min<double>(left, pixel->x);
        right = std::max<double>(right, pixel->x);
        top = std::min<double>(top, pixel->y);
        bottom = std::max<double>(bottom, pixel->y);
    }
    const QRect geometry = QRectF(QPointF(left, top), QPointF(right, bottom)).toRect();
    if (label.geometry() != geometry) label.setGeometry(geometry);
    if (label.isHidden()) label.show();
}

void HeadsetScene::MakePadButtons() {
    ZYRIVTrackerUIController& trackerUI = *ZYRImmersiveSessionController::GetInstance(0)->GetTrackerUIController();
    for (const Hand hand : {Hand::Right, Hand::Left}) {
        for (int zone = 1; zone <= 5; ++zone) {
            const auto& button = trackerUI.GetPadButton(hand, zone);
            if (button.text.empty() && button.icon.empty()) continue;
            // Painted as it is placed, with the icon that it shows.
            AddBillboard(_padButtons, QString("PadButton%1%2").arg(HandPart(hand)).arg(zone),
                         QString::fromStdString(button.text));
            _padZones.emplace_back(hand, zone);
        }
        const QString trigger = QString::fromStdString(trackerUI.GetTriggerText(hand));
        if (trigger.isEmpty()) continue;
        Billboard& board = AddBillboard(_triggerTexts, QString("TriggerText") + HandPart(hand), trigger);
        const QImage picture = TriggerTextPicture(trigger);
        Wear(board, picture, ToTexture(picture), picture.width() / kTexelsPerPixel * kLabelMillimetresPerPixel,
             picture.height() / kTexelsPerPixel * kLabelMillimetresPerPixel);
        board.minimumHeight = kReadablePixels;
        _triggerHands.push_back(hand);
    }
}

void HeadsetScene::PlacePadButtons(const IVISUIInteractionContext& context) {
    const State& state = HeadsetSystem::Get().GetState();
    const ZYRImmersiveSessionController* session = ZYRImmersiveSessionController::GetInstance(0);
    if (!session) return;  // and so there are no buttons
    const bool shown = session->IsControllerUIShown();
    const double scale = context.GetScale();
    const auto inModel = [&](Hand hand, const ZYRMathPoint& point) {
        return context.ToModel(state.controllers[hand]) * point;
    };
    for (std::size_t i = 0; i < _triggerTexts.size(); ++i) {
        const Hand hand = _triggerHands[i];
        // Between the hands: outward, the end of the grip that comes toward the eye would hide it.
        const double inward = hand == Hand::Right ? -1 : 1;
        const ZYRMathPoint beside = inModel(hand, kTriggerCentre + ZYRMathVector(inward * kTriggerReach, 0, 0));
        Place(_triggerTexts[i], beside, {hand == Hand::Right ? 1.0 : 0.0, 0.5}, scale, shown);
    }
    const ZYRIVTrackerUIController& trackerUI = *session->GetTrackerUIController();
    for (std::size_t i = 0; i < _padButtons.size(); ++i) {
        Billboard& board = _padButtons[i];
        const auto [hand, zone] = _padZones[i];
        const bool touched =
            state.touched[hand] && PadZone(state.AnalogValue(PadX(hand)), state.AnalogValue(PadY(hand))) == zone;
        const auto& button = trackerUI.GetPadButton(hand, zone);
        const std::string& icon = touched && !button.selectedIcon.empty() ? button.selectedIcon : button.icon;
        if (board.placed->GetChildren().empty() || board.look != QString::fromStdString(icon)) {
            const QImage picture = PadButtonPicture(button.text, icon);
            Wear(board, picture, ToTexture(picture), picture.width() / kTexelsPerPixel * kLabelMillimetresPerPixel,
                 picture.height() / kTexelsPerPixel * kLabelMillimetresPerPixel);
            board.minimumHeight = kReadablePixels;
            board.look = QString::fromStdString(icon);
        }
        // Side zones grow away from the pad, so that long buttons on both sides do not cover each other.
        const auto [x, y] = PadPosition(zone);
        const double inward = zone == NRPosition::Left    ? kPadSideOverlap
                              : zone == NRPosition::Right ? -kPadSideOverlap
                                                          : 0;
        const ZYRMathPoint at = inModel(hand, kPadCentre) + _facingRight * ((x / 0.8 * kPadSpread + inward) * scale) +
                                _facingUp * ((y / 0.8 * kPadSpread + kPadLift) * scale);
        const QPointF alignment = zone == NRPosition::Left    ? QPointF(1, 0.5)
                                  : zone == NRPosition::Right ? QPointF(0, 0.5)
                                                              : QPointF(0.5, 0.5);
        // The layout brings the pad's buttons into the view together.
        Place(board, at, alignment, scale, shown);
    }
}

void HeadsetScene::MakeBoxes() {
    _boxes->Empty();
    for (const ZYRIVRepDisplayer* displayer : ZYRIVRepDisplayer::All()) {
        for (const auto& [name, weak] : displayer->GetReps()) {
            const auto* box = dynamic_cast<ZYRSUIBoxRep*>(weak.Get());
            if (!box || !box->IsVisible()) continue;
            const ZYRNRBox& data = box->GetData();
            const ZYRMathTransformation shape =
                box->GetMatrix() * ZYRMathTransformation(ZYRMath3x3Matrix(data.edges[0], data.edges[1], data.edges[2]),
                                                         data.origin.AsVector());
            auto cuboid = MakeRef<ZYR3DCuboidRep>(shape);
            cuboid->SetColorRGBA(box->GetColor());
            _boxes->AddChild(cuboid);
        }
    }
}

void HeadsetScene::RepaintBoard(const ZYRSUIRep& rep, Billboard& board, int texels) {
    if (const auto* text = dynamic_cast<const ZYRSUI2DTextRep*>(&rep)) {
        const ZYRColorRGBA colour = rep.GetColor();
        const QString words = QString::fromStdString(text->GetText());
        if (texels <= 0) texels = board.texels > 0 ? board.texels : kFirstTextPixels;
        const QString look = QString("%1 %2 %3 %4 %5 ")
                                 .arg(colour.red)
                                 .arg(colour.green)
                                 .arg(colour.blue)
                                 .arg(text->GetTextHeight())
                                 .arg(texels) +
                             words;
        if (look == board.look) return;
        board.look = look;
        board.texels = texels;
        if (board.label->text() != words) board.label->setText(words);
        const auto [picture, baseline] = TextPicture(*text, texels);
        static_cast<BoardLabel*>(board.label)->SetWords(words, QColor(colour.red, colour.green, colour.blue));
        const double millimetres = text->GetTextHeight() / texels;
        Wear(board, picture, ToTexture(picture), picture.width() * millimetres, picture.height() * millimetres);
        board.minimumHeight = kReadablePixels;
        board.placed->SetMatrix({});
        board.label->setProperty("baseline", double(baseline) / picture.height());
    } else if (const auto* image = dynamic_cast<const ZYRSUIImageRep*>(&rep); image && image->GetImage()) {
        const ZYRPixelImage& picture = *image->GetImage();
        const QString look = QString("%1 %2 %3 %4")
                                 .arg(quintptr(&picture))
                                 .arg(qulonglong(picture.GetRevision()))
                                 .arg(image->GetWidth())
                                 .arg(image->GetHeight());
        if (look == board.look) return;
        board.look = look;
        // The renderer takes the picture again when its revision changes.
        Wear(board, ToImage(picture), Ref<ZYRPixelImage>(image->GetImage()), image->GetWidth(), image->GetHeight());
    }
}

bool HeadsetScene::UpdateReps() {
    // A rep that moved or changed its look keeps its billboard; one that came, went or hid needs them all anew.
    std::size_t shown = 0;
    for (const ZYRIVRepDisplayer* displayer : ZYRIVRepDisplayer::All()) {
        for (const auto& [name, weak] : displayer->GetReps()) {
            const ZYRSUIRep* rep = weak.Get();
            if (rep && rep->IsVisible() && !dynamic_cast<const ZYRSUIBoxRep*>(rep)) ++shown;
        }
    }
    if (shown != _reps.size()) return false;
    for (std::size_t i = 0; i < _reps.size(); ++i) {
        const ZYRSUIRep* rep = _reps[i].Get();
        if (!rep || !rep->IsVisible()) return false;
        RepaintBoard(*rep, _repBoards[i]);
    }
    MakeBoxes();
    return true;
}

void HeadsetScene::DrawFrame() {
    if (!_view) return;
    if (_repsChanged && !_stale) _stale = !UpdateReps();
    _repsChanged = false;
    if (_stale) Rebuild();
    _viewer->SetShowHighlights(HanIVServices::IsHighlightActive());
    IVISUIScenario* scenario = Scenario();
    if (!scenario && _previewOf != ZYRViewer::GetCurrentViewer()) Rebuild();
    // Over the room that a session would show, the word stands as a banner; without a document it is all there is.
    constexpr int kBannerHeight = 34;
    _noSession->setGeometry(_previewOf ? QRect(0, 0, _view->width(), kBannerHeight) : _view->rect());
    _rings->setGeometry(_view->rect());
    if (_noSession->isVisible()) _noSession->raise();
    ShowNotice();
    const IVISUIInteractionContext* shown = scenario && scenario->GetViewer() ? scenario->GetInteractionContext()
                                            : _previewOf                      ? _preview.Get()
                                                                              : nullptr;
    if (!shown) return;
    const IVISUIInteractionContext& context = *shown;
    const Pose& head = HeadsetSystem::Get().GetState().head;
    ZYRCamera camera = HeadsetCamera(context, head);
    // Looking from an avatar's eyes, the headset does not see the inside of its head and neck.
    constexpr double kAvatarNearPlane = 200;  // mm of the room
    if (HanIVServices::IsAnyTransientAvatarInHeadset())
        camera.nearPlane = std::max(camera.nearPlane, kAvatarNearPlane * context.GetScale());
    if (!(camera == _viewer->GetMain3DViewpoint()->GetCamera())) _viewer->GetMain3DViewpoint()->SetCamera(camera);
    const ZYRMath3x3Matrix facing = context.ToModel(head).GetMatrix();
    _facingRight = facing.Column(0).Normalized();
    _facingUp = facing.Column(1).Normalized();
    PlaceControllers(context);
    PlaceLabels(context);
    if (!_previewOf) PlaceReps();
    LayOutLabels();
    _viewer->Draw();
}

namespace {

/// A label of the interface as the layout moves it: where it is wanted, and where it goes.
struct LaidOut {
    QWidget* label;
    QRectF rect;
    int minimumHeight;
    /// The buttons of one pad move together into the view, so that they keep their sides: the hand, else -1.
    int group = -1;
};

/// The rectangle moved the least so that it lies within `room`; one larger than the room keeps its left or top edge.
QRectF Within(QRectF rect, const QRectF& room) {
    if (rect.right() > room.right()) rect.moveRight(room.right());
    if (rect.left() < room.left()) rect.moveLeft(room.left());
    if (rect.bottom() > room.bottom()) rect.moveBottom(room.bottom());
    if (rect.top() < room.top()) rect.moveTop(room.top());
    return rect;
}

bool Overlaps(const QRectF& rect, const std::vector<QRectF>& placed, double gap) {
    const QRectF grown = rect.adjusted(-gap, -gap, gap, gap);
    return std::ranges::any_of(placed, [&](const QRectF& other) { return grown.intersects(other); });
}

/// Where `rect` goes among those placed: where it is when it is free, else the nearest free place, looked for in
/// steps away from the labels that it meets.
QRectF Settle(const QRectF& wanted, const std::vector<QRectF>& placed, const QRectF& room, double gap) {
    QRectF rect = Within(wanted, room);
    if (!Overlaps(rect, placed, gap)) return rect;
    // Candidates: beside each label met, on each of its sides, and then beside those.
    std::vector<QRectF> candidates;
    std::vector<QRectF> frontier = {rect};
    for (int round = 0; round < 3 && !frontier.empty(); ++round) {
        std::vector<QRectF> next;
        for (const QRectF& from : frontier) {
            const QRectF grown = from.adjusted(-gap, -gap, gap, gap);
            for (const QRectF& other : placed) {
                if (!grown.intersects(other)) continue;
                for (QRectF moved : {from.translated(0, other.top() - gap - from.bottom()),
                                     from.translated(0, other.bottom() + gap - from.top()),
                                     from.translated(other.left() - gap - from.right(), 0),
                                     from.translated(other.right() + gap - from.left(), 0)}) {
                    moved = Within(moved, room);
                    (Overlaps(moved, placed, gap) ? next : candidates).push_back(moved);
                }
            }
        }
        if (!candidates.empty()) break;
        frontier = std::move(next);
        if (frontier.size() > 64) frontier.resize(64);
    }
    if (candidates.empty()) return rect;
    const auto distance = [&](const QRectF& candidate) {
        const QPointF step = candidate.center() - wanted.center();
        return step.x() * step.x() + step.y() * step.y();
    };
    return *std::ranges::min_element(candidates, {}, distance);
}

}  // namespace

void HeadsetScene::LayOutLabels() {
    // The interface's labels are laid out on the view after they are placed in the room: each at least readable,
    // within the view and clear of the others, moved as little as that takes. The chooser stays as it stands.
    constexpr double kMargin = 4, kGap = 3;
    const QRectF room = QRectF(_view->rect()).adjusted(kMargin, kMargin, -kMargin, -kMargin);
    const double viewArea = double(_view->width()) * _view->height();
    std::vector<QRectF> placed;
    if (_noSession->isVisible()) placed.push_back(_noSession->geometry());
    if (const QLabel* hint = _view->findChild<QLabel*>("KeysHint"); hint && hint->isVisible())
        placed.push_back(hint->geometry());
    std::vector<LaidOut> labels;
    // The chooser first, at least as large as its words need.
    for (QLabel* entry : _chooser) {
        if (entry->isVisible()) labels.push_back({entry, entry->geometry(), entry->sizeHint().height()});
    }
    for (const std::vector<Billboard>* boards : {&_repBoards, &_triggerTexts, &_padButtons}) {
        for (std::size_t i = 0; i < boards->size(); ++i) {
            const Billboard& board = (*boards)[i];
            if (!board.label->isVisible()) continue;
            const QRectF rect = board.label->geometry();
            // A picture as large as the view, as a capture's flash, is meant to cover it.
            if (rect.width() * rect.height() > viewArea / 2) continue;
            const int group = boards == &_padButtons ? int(_padZones[i].first) : -1;
            labels.push_back({board.label, rect, board.minimumHeight, group});
        }
    }
    for (const int hand : {int(Hand::Right), int(Hand::Left)}) {
        // Grown to a readable size about their middle, as one, then brought into the view as one.
        QRectF together;
        double grow = 1;
        for (const LaidOut& laid : labels) {
            if (laid.group != hand) continue;
            together = together.isNull() ? laid.rect : together.united(laid.rect);
            if (laid.rect.height() > 0) grow = std::max(grow, laid.minimumHeight / laid.rect.height());
        }
        if (together.isNull()) continue;
        const QPointF middle = together.center();
        QRectF grown;
        for (LaidOut& laid : labels) {
            if (laid.group != hand) continue;
            laid.rect = QRectF(middle + (laid.rect.topLeft() - middle) * grow, laid.rect.size() * grow);
            grown = grown.isNull() ? laid.rect : grown.united(laid.rect);
        }
        // Wider than the view, the buttons close up toward their middle, each keeping its side.
        if (grown.width() > room.width()) {
            double widths = 0, spread = 0;
            for (const LaidOut& laid : labels) {
                if (laid.group == hand) widths = std::max(widths, laid.rect.width());
            }
            spread = grown.width() - widths;
            const double squeeze = spread > 0 ? std::max(0.0, (room.width() - widths) / spread) : 1;
            const double centre = grown.center().x();
            grown = QRectF();
            for (LaidOut& laid : labels) {
                if (laid.group != hand) continue;
                laid.rect.moveCenter({centre + (laid.rect.center().x() - centre) * squeeze, laid.rect.center().y()});
                grown = grown.isNull() ? laid.rect : grown.united(laid.rect);
            }
        }
        const QPointF shift = Within(grown, room).topLeft() - grown.topLeft();
        for (LaidOut& laid : labels) {
            if (laid.group == hand) laid.rect.translate(shift);
        }
    }
    for (LaidOut& laid : labels) {
        QRectF rect = laid.rect;
        const QPointF centre = rect.center();
        if (laid.minimumHeight > 0 && rect.height() < laid.minimumHeight && rect.height() > 0)
            rect.setSize(rect.size() * (laid.minimumHeight / rect.height()));
        // Words too wide for the view at a readable height are wrapped onto more lines.
        auto* board = dynamic_cast<BoardLabel*>(laid.label);
        const bool wrapped = board && board->HasWords() && rect.width() > room.width();
        if (board) board->SetWrapped(wrapped, laid.minimumHeight);
        if (wrapped) {
            const int lines = board->LinesWithin(room.width(), laid.minimumHeight);
            rect.setSize(QSizeF(room.width(), double(lines * laid.minimumHeight)));
        }
        if (rect.width() > room.width()) rect.setSize(rect.size() * (room.width() / rect.width()));
        if (rect.height() > room.height()) rect.setSize(rect.size() * (room.height() / rect.height()));
        rect.moveCenter(centre);
        rect = Settle(rect, placed, room, kGap);
        placed.push_back(rect);
        const QRect geometry = rect.toAlignedRect().intersected(_view->rect());
        if (laid.label->geometry() != geometry) laid.label->setGeometry(geometry);
        laid.label->raise();
    }
}

void HeadsetScene::ShowNotice() {
    const QString text = QString::fromStdString(GetHeadsetNotice());
    if (text.isEmpty()) {
        _notice->hide();
        return;
    }
    if (_notice->text() != text) _notice->setText(text);
    // Under the banner of a room without a session, else at the top.
    const int top = _noSession->isVisible() && _previewOf ? _noSession->geometry().bottom() + 1 : 0;
    const int width = _view->width();
    _notice->setGeometry(0, top, width, _notice->heightForWidth(width));
    _notice->show();
    _notice->raise();
}

void HeadsetScene::PlaceReps() {
    for (std::size_t i = 0; i < _reps.size(); ++i) {
        const ZYRSUIRep* rep = _reps[i].Get();
        Billboard& board = _repBoards[i];
        if (!rep || board.placed->GetChildren().empty()) {
            board.placed->SetShowMode(ShowMode::Hidden);
            board.label->hide();
            continue;
        }
        const ZYRMathTransformation& at = rep->GetMatrix();
        if (const auto* text = dynamic_cast<const ZYRSUI2DTextRep*>(rep)) {
            const auto low = _viewer->GetPixelFromPoint(at.GetOrigin());
            const auto high = _viewer->GetPixelFromPoint(at.GetOrigin() + _facingUp * text->GetTextHeight());
            if (low && high) {
                const double shown = std::hypot(high->x - low->x, high->y - low->y) * kTexelsPerPixel;
                const int wanted = std::clamp(int(std::lround(shown)), 12, 256);
                if (wanted > board.texels * kTextRepaint || wanted * kTextRepaint < board.texels)
                    RepaintBoard(*rep, board, wanted);
            }
            // Facing the headset, the left end of its baseline on the rep's origin.
            Place(board, at.GetOrigin(), {0, board.label->property("baseline").toDouble()}, 1, true);
            continue;
        }
        // A picture lies in its rep's x and y, from its bottom-left corner.
        const ZYRMathVector right = at.GetMatrix().Column(0) * board.width;
        const ZYRMathVector up = at.GetMatrix().Column(1) * board.height;
        const ZYRMathPoint corner = at.GetOrigin();
        board.placed->SetMatrix(at * ZYRMathTransformation(ZYRMathVector(board.width / 2, board.height / 2, 0)));
        board.placed->SetShowMode(ShowMode::Hidden);
        Cover(*board.label, {corner, corner + right, corner + right + up, corner + up});
    }
}

int HeadsetScene::ChooserEntryAt(QPointF pixel) const {
    for (int i = 0; i < int(_chooser.size()); ++i) {
        if (_chooser[i]->isVisible() && _chooser[i]->geometry().contains(pixel.toPoint())) return i;
    }
    return -1;
}

std::pair<Hand, int> HeadsetScene::PadButtonAt(QPointF pixel) const {
    for (std::size_t i = 0; i < _padButtons.size(); ++i) {
        const QLabel& label = *_padButtons[i].label;
        if (label.isVisible() && label.geometry().contains(pixel.toPoint())) return _padZones[i];
    }
    return {Hand::Right, 0};
}

double HeadsetScene::MillimetresPerPixel(const ZYRMathPoint& room) const {
    const Pose& head = HeadsetSystem::Get().GetState().head;
    const ZYRMathVector sight = head.orientation.ToMatrix() * ZYRMathVector(0, 0, -1);
    const double depth = std::max(100.0, Dot(room - head.position, sight));
    const double height = std::max(1.0, double(_viewer->GetGraphicSize().y));
    constexpr double kDegrees = 3.14159265358979323846 / 180;
    return 2 * depth * std::tan(_viewer->GetMain3DViewpoint()->GetAngle() * kDegrees) / height;
}
