// The static services that all commands and panels share, in one group a concern.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "PrivateInterfaces/Presets.h"
#include "core/Component.h"
#include "core/Strings.h"
#include "human/runtime/PostureServices.h"
#include "math/Vector.h"

class ZYR3DBagRep;
class ZYR3DManipulator;
class ZYR3DRep;
class ZYR3DViewpoint;
class ZYRCSO;
class ZYRCommand;
class ZYRFrmEditor;
class ZYRI3DCompass;
class ZYRIHumanInstance;
class ZYRIMovable;
class ZYRIPLMNavOccurrence;
class ZYRISpecObject;
class ZYRMathTransformation;
class ZYRPathElement;
class ZYRPickNotification;
class ZYRPixelImage;
class ZYRRTHuman;
class ZYRRTHumanSkeleton;
class ZYRRTHumanSkeletonJoint;
class ZYRRTHunActorES;
class ZYRSO;
class ZYRVidCtlButton;
class ZYRISYPIntrospectable;
class ZYRVidCtlListView;
class ZYRViewer;
struct ZYRVidMdlIndex;
struct FigureVertex;
struct HumanData;
struct ZYRColorRGBA;
struct ZYRVidColor;

using ESymValue = ZYRRTHumanPostureServices::ESymValue;
enum class EditorSet { Selection = 0, Highlight = 1, Preselection = 2 };

class HanUIServices {
public:
    // The command registry: the commands that run, each with its editor and, if it edits one, its human. It holds no
    // references, and ends an editor's commands when the editor closes. A null class name stands for any class.

    static void RegisterCommand(ZYRCommand* command, ZYRFrmEditor* editor);
    static void RegisterHumanCommand(ZYRCommand* command, HumanData* data, ZYRFrmEditor* editor);
    /// Removes one record of the command; S_FALSE when it has none.
    static HRESULT UnregisterCommand(ZYRCommand* command);
    static std::vector<ZYRCommand*> GetRegisteredCommands(const char* className = nullptr);
    static std::vector<ZYRCommand*> GetRegisteredCommandsFor(ZYRFrmEditor* editor, const char* className = nullptr);
    static std::vector<ZYRCommand*> GetRegisteredHumanCommandsFor(HumanData* data, ZYRFrmEditor* editor,
                                                                  const char* className = nullptr);
    /// Unregisters the matching commands and ends them.
    static void ReleaseCommandsFor(ZYRFrmEditor* editor, const char* className = nullptr);
    /// A null editor stands for any editor.
    static void ReleaseHumanCommandsFor(HumanData* data, ZYRFrmEditor* editor = nullptr,
                                        const char* className = nullptr);

    // Buttons.

    /// Sets each text that is not empty, and returns the button.
    static ZYRVidCtlButton* initWidgetLabelTooltip(ZYRVidCtlButton* widget, const ZYRUnicodeString& label,
                                                   const ZYRUnicodeString& tooltip, const ZYRUnicodeString& shortHelp,
                                                   const ZYRUnicodeString& longHelp);

    // Selection, activation and picking.

    /// Both search each selected path from its leaf up.
    static ZYRISpecObject* GetCurrentSelectedHumanFeature(ZYRCSO* cso, std::string_view type);
    static ZYRIPLMNavOccurrence* GetCurrentSelectedProduct(ZYRCSO* cso);
    /// Of the human selected last, else of the UI-active one; null without either.
    static ZYRRTHunActorES* GetCurrentHumanActor();
    /// Replaces the content of one of the editor's sets. Without `notify`, the selection waits for DispatchChange.
    static HRESULT XSOHighlight(ZYRFrmEditor* editor, const std::vector<ZYRBaseUnknown*>& objects, EditorSet set,
                                bool notify);
    /// The first 128 elements of the selection stay selected, in reverse order.
    static void UIActivate(ZYRPathElement* path, ZYRCSO* cso, ZYRCommand* father);
    static bool IsUIActivated(ZYRBaseUnknown* element, ZYRFrmEditor* editor);
    /// Whether the human is free to be edited. When a command edits it, asks the user, and ends that command on Yes.
    static bool ShowEditPopupConfirmation(HumanData* data);
    /// Reads "red green blue alpha". A failure leaves the colour as it was.
    static HRESULT ConvertStringToVidColor(std::string_view text, ZYRVidColor& color);
    /// Not supported: always E_FAIL.
    static HRESULT SimulateSunGlasses(HumanData* data);

    /// In the scene.
    static std::optional<ZYRMathPoint> getPickPoint(const ZYRPickNotification* activateNotif);
    /// The identifier of the joint whose bone lies under a click on the skin, or -1. The manipulator bears the name of
    /// the skinned mesh that it is on.
    static int getPickedBoneID(ZYRRTHuman* human, ZYRIMovable* movable, ZYR3DManipulator* manipulator,
                               const ZYRPickNotification* activateNotif, ZYR3DViewpoint* viewpoint);
    /// The search itself, all in the human's frame. `skinned` holds the present position of each of `vertices`.
    static int getPickedBoneID(const ZYRRTHumanSkeleton* skeleton, std::span<const FigureVertex> vertices,
                               std::span<const ZYRMathPointf> skinned, const ZYRMathPoint& eye,
                               const ZYRMathPoint& point);

    // Preset postures and work-object postures. Each change of pose is one undo step; a failure changes nothing.

    /// `file` gets the extension ".qdp"; `name` ends the title of the undo step. A side is the joints whose name
    /// begins with 'L', or with 'R'.
    static HRESULT SetPresetPosture(ZYRIHumanInstance* instance, const ZYRString& file, ESymValue side,
                                    const ZYRUnicodeString& name);
    /// The same for the listed joints only.
    static HRESULT SetPresetPosture(ZYRIHumanInstance* instance, const ZYRString& file,
                                    const std::vector<ZYRRTHumanSkeletonJoint*>& joints, ESymValue side,
                                    const ZYRUnicodeString& name);
    /// Display names. Without a qualifier, a posture that has none is no failure.
    static HRESULT GetNLSPresetPosture(const ZYRString& qualifier, PostureType type, const ZYRString& name,
                                       ZYRUnicodeString& text);
    static HRESULT GetNLSPresetPostureCategory(const ZYRString& category, ZYRUnicodeString& text);
    /// Both make the feature the work object and pose the human from it.
    static HRESULT DefinePostureInWorkObject(HumanData* data, ZYRISpecObject* posture);
    static HRESULT DefineAnimationInWorkObject(HumanData* data, ZYRISpecObject* animation);
    /// The human as it stands, seen along `sight`, a direction of the scene when `movable` is given. The picture is on
    /// grey; with `inViewerLight` it is lit as the application's view is, and has no background.
    static Ref<ZYRPixelImage> CreateImageForCurrentPosture(int width, int height, HumanData* human,
                                                           ZYRIMovable* movable, const ZYRMathVector& sight,
                                                           bool inViewerLight);
    static HRESULT UpdatePostureThumbnailFromRTHuman(ZYRIPLMNavOccurrence* occurrence, ZYRISpecObject* posture);

    // Make-up, symmetric moves and the joint-limit switch of a human's starter. An index counts a slot's textures from
    // 0; a negative one changes nothing. Each make-up setter adds one undo step.

    static HRESULT GetBodyHair(ZYRIHumanInstance* instance, int& index);
    static HRESULT GetEyebrows(ZYRIHumanInstance* instance, int& index);
    static HRESULT GetLipsColor(ZYRIHumanInstance* instance, int& index);
    static HRESULT GetSpeckles(ZYRIHumanInstance* instance, int& index);
    static HRESULT GetSkinColor(ZYRIHumanInstance* instance, ZYRVidColor& color);
    static HRESULT SetBodyHair(ZYRIHumanInstance* instance, int index);
    static HRESULT SetEyebrows(ZYRIHumanInstance* instance, int index);
    static HRESULT SetLipsColor(ZYRIHumanInstance* instance, int index);
    static HRESULT SetSpeckles(ZYRIHumanInstance* instance, int index);
    static HRESULT SetSkinColor(ZYRIHumanInstance* instance, const ZYRVidColor& color);
    /// Not the symmetry flag of HumanData. All humans that are not combinable share one such switch.
    static HRESULT IsSymmetryActivated(ZYRIHumanInstance* instance, bool& on);
    /// `on` receives the new state.
    static HRESULT ToggleSymmetry(ZYRIHumanInstance* instance, bool& on);
    static HRESULT ActivateJointLimits(ZYRIHumanInstance* instance, bool on);
    static HRESULT IsJointLimitsActivated(ZYRIHumanInstance* instance, bool& on);

    // The 3D view: its viewer and compass, the skeleton display's small markers, and camera files.

    /// The viewer under the pointer, else the current one, else that of the current window; may be null.
    static ZYRViewer* GetViewer();
    /// A null viewer stands for the selected one.
    static bool IsMouseOverViewer(ZYRViewer* viewer);
    static void ViewerDraw(ZYRViewer* viewer);
    static void ViewerDrawForce(ZYRViewer* viewer);
    /// A null editor stands for the current one. With `currentOnly`, any other editor gets null.
    static Ref<ZYRI3DCompass> GetCompass(ZYRFrmEditor* editor, bool currentOnly);
    /// Whether another party has taken over the compass's axes.
    static bool CompassIsSurcharged(ZYRI3DCompass* compass);
    /// Three arrows along the frame's axes.
    static Ref<ZYR3DBagRep> BuildAxis(const ZYRMathTransformation& frame, int length, ZYRColorRGBA color);
    /// A level circle about the frame's origin, joined to a cross at `point`.
    static Ref<ZYR3DBagRep> BuildFloorTarget(const ZYRMathTransformation& frame, const ZYRMathPoint& point,
                                             float radius, ZYRColorRGBA color);
    // The same with channels of 0-255: a red, green or blue of 256 or more is 0, an alpha of 256 or more 255.
    static Ref<ZYR3DBagRep> BuildAxis(const ZYRMathTransformation& frame, int length, int r, int g, int b, int a);
    static Ref<ZYR3DBagRep> BuildFloorTarget(const ZYRMathTransformation& frame, const ZYRMathPoint& point,
                                             float radius, int r, int g, int b, int a);
    static HRESULT SaveCameraSettings(const ZYRUnicodeString& path, const ZYR3DViewpoint& viewpoint);
    /// A failure leaves the viewpoint as it was. S_FALSE: the camera was placed, but `human` (which may be null) lacks
    /// something that the file refers to.
    static HRESULT ApplyCameraSettings(const ZYRUnicodeString& path, ZYR3DViewpoint& viewpoint, HumanData* human);

    // The rows of list views, found and selected by what they show. A search goes forward from `index` when that is
    // valid, else from the top, and fails with E_FAIL; a row without a label ends a search for one.

    static HRESULT RetrieveMdlIndexFromFeature(ZYRVidCtlListView* list, ZYRISpecObject* feature, ZYRVidMdlIndex& index);
    static HRESULT RetrieveMdlIndexFromIntrospectable(ZYRVidCtlListView* list, ZYRISYPIntrospectable* object,
                                                      ZYRVidMdlIndex& index);
    static HRESULT RetrieveMdlIndexFromLabel(ZYRVidCtlListView* list, std::string_view label, ZYRVidMdlIndex& index);
    /// Selects the row, beside the others with `add`, and makes it current. With `toggle`, a selected row is
    /// unselected instead, which gives S_FALSE.
    static HRESULT SelectMdlIndex(ZYRVidCtlListView* list, const ZYRVidMdlIndex& index, bool add, bool toggle);
    static HRESULT SelectIntrospectable(ZYRVidCtlListView* list, ZYRISYPIntrospectable* object, bool add, bool toggle);
    static HRESULT SelectLabel(ZYRVidCtlListView* list, std::string_view label, bool add, bool toggle);
    /// The last of the rows that stay selected becomes current. S_FALSE when the row was not selected.
    static HRESULT UnselectMdlIndex(ZYRVidCtlListView* list, const ZYRVidMdlIndex& index);
    static HRESULT UnselectAll(ZYRVidCtlListView* list);
    /// Negative when `a` comes first in the list; 0 when either is null.
    static int SortZYRVidMdlIndex(const ZYRVidMdlIndex* a, const ZYRVidMdlIndex* b);

    // Small pictures in memory. Each result is a new image, or null.

    static Ref<ZYRPixelImage> CreateRGBPixelImage(std::uint8_t r, std::uint8_t g, std::uint8_t b, int width,
                                                  int height);
    static Ref<ZYRPixelImage> CreateRGBAPixelImage(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a,
                                                   int width, int height);
    /// The objects, each at its absolute position, and `rep`, on a transparent background; a given viewpoint adds
    /// its own scene. Any of the four pointers may be null: the viewer, which gives the lights, is then GetViewer's,
    /// and the camera that of the viewer's main viewpoint, without its scene. `keepDialogViewpoints` keeps the
    /// viewer's flat overlay (its reference axis) in the picture.
    static Ref<ZYRPixelImage> GenerateImage(int width, int height, ZYRSO* objects, ZYR3DRep* rep,
                                            ZYR3DViewpoint* viewpoint, bool keepDialogViewpoints, bool supersample,
                                            ZYRViewer* viewer);
    /// One colour, with the source's grey level as its alpha.
    static Ref<ZYRPixelImage> GenerateGreyscaleToAlphaPixelImage(const ZYRPixelImage* source, std::uint8_t r,
                                                                 std::uint8_t g, std::uint8_t b, bool invert);
    /// `weighted` takes the luminance, otherwise the mean of red, green and blue.
    static Ref<ZYRPixelImage> GenerateRGBToGreyscalePixelImage(const ZYRPixelImage* source, bool weighted);
    /// Blends a rectangle of `source` over `destination` at (x, y). A negative width or height reaches to the source's
    /// edge. The opacity weakens the source's colour only. S_FALSE when clipping leaves nothing.
    static HRESULT InsertPixelImage(ZYRPixelImage* destination, const ZYRPixelImage* source, int x, int y,
                                    float opacity = 1, int sourceX = 0, int sourceY = 0, int width = -1,
                                    int height = -1);
};
