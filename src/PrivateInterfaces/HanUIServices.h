// The static services that all commands and panels share, in one group a concern.
#pragma once

#include <vector>

#include "core/Component.h"
#include "core/Strings.h"

class ZYR3DBagRep;
class ZYR3DRep;
class ZYR3DViewpoint;
class ZYRCommand;
class ZYRFrmEditor;
class ZYRI3DCompass;
class ZYRMathTransformation;
class ZYRPixelImage;
class ZYRSO;
class ZYRViewer;
struct HumanData;
struct ZYRColorRGBA;
struct ZYRMathPoint;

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
    static HRESULT SaveCameraSettings(const ZYRUnicodeString& path, const ZYR3DViewpoint& viewpoint);
    /// A failure leaves the viewpoint as it was. S_FALSE: the camera was placed, but `human` (which may be null) lacks
    /// something that the file refers to.
    static HRESULT ApplyCameraSettings(const ZYRUnicodeString& path, ZYR3DViewpoint& viewpoint, HumanData* human);

    // Small pictures in memory. Each result is a new image, or null.

    static Ref<ZYRPixelImage> CreateRGBPixelImage(std::uint8_t r, std::uint8_t g, std::uint8_t b, int width,
                                                  int height);
    static Ref<ZYRPixelImage> CreateRGBAPixelImage(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a,
                                                   int width, int height);
    /// The objects, each at its absolute position, and `rep`, on a transparent background. Any of the four pointers
    /// may be null: the viewer, which gives the lights, is then GetViewer's, and the viewpoint that viewer's.
    static Ref<ZYRPixelImage> GenerateImage(int width, int height, ZYRSO* objects, ZYR3DRep* rep,
                                            ZYR3DViewpoint* viewpoint, bool supersample, ZYRViewer* viewer);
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
