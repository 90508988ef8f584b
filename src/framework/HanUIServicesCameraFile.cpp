// Camera settings files: one "KEY value" a line. See docs/camera-files.md.
#include "PrivateInterfaces/HanUIServices.h"
#include "core/Diagnostics.h"
#include "core/Files.h"
#include "core/Text.h"
#include "human/plm/HanPLMServices.h"
#include "human/runtime/HumanData.h"
#include "human/skeleton/Skeleton.h"
#include "scene/ZYRViewpoint.h"

namespace {

/// With any other value the eye, the sight and the up direction apply as they are.
enum class CameraType : std::uint8_t { EyeAndTarget = 0, Orbit = 1 };

/// What the target is measured from. With any other value it is absolute.
enum class TargetOrigin : std::uint8_t { Scene = 0, HumanCenter = 1, HumanRoot = 2, HumanEyes = 3 };

// The initial values stand for keys that a file leaves out. All four vectors have the same type
// and SaveCameraSettings fills them by position, so a change of their order here would swap values
// there without an error.
struct CameraSettings {
    ZYRMathVector up = ZYRMathK;
    ZYRMathVector sight = ZYRMathI;
    ZYRMathVector eye;
    ZYRMathVector target;
    /// Of an orbit, in radii of the human.
    double distance = 0;
    // SaveCameraSettings writes neither TYPE nor HUMAN_TARGET_TYPE, so these two defaults make a
    // saved file read back as an eye and an absolute target.
    CameraType type = CameraType::EyeAndTarget;
    TargetOrigin targetOrigin = TargetOrigin::Scene;
};

// Reader and writer share this table, so a key cannot differ between them.
struct VectorSetting {
    const char* key;
    ZYRMathVector CameraSettings::*member;
};

/// In the order of writing.
constexpr VectorSetting kVectorSettings[] = {{"UP", &CameraSettings::up},
                                             {"SIGHT", &CameraSettings::sight},
                                             {"TARGET", &CameraSettings::target},
                                             {"EYE", &CameraSettings::eye}};

using Words = std::vector<std::string_view>;

// Takes exactly one word and leaves `setting` alone when no number can be read from it. For the
// enumerations the number is cast without a check of its meaning, which is how values without a
// name come about.
template <class Setting, class Number>
bool ReadOne(const Words& values, std::optional<Number> (*consume)(std::string_view&), Setting& setting) {
    HAN_REQUIRE(values.size() == 1, false);
    std::string_view text = values.front();
    const std::optional<Number> number = consume(text);
    if (number) setting = static_cast<Setting>(*number);
    return number.has_value();
}

bool ReadSetting(const std::string& key, const Words& values, CameraSettings& settings) {
    if (key == "TYPE") return ReadOne(values, &ConsumeInt, settings.type);
    if (key == "HUMAN_TARGET_TYPE") return ReadOne(values, &ConsumeInt, settings.targetOrigin);
    if (key == "DISTANCE") return ReadOne(values, &ConsumeDouble, settings.distance);

    // From here on a key needs three values, known or not. An unknown key with three is ignored,
    // since no table entry matches; with any other number it makes the whole file invalid.
    HAN_REQUIRE(values.size() == 3, false);
    for (const VectorSetting& setting : kVectorSettings) {
        for (int i = 0; i < 3 && key == setting.key; ++i) {
            // Wrapped in a list of its own, because ReadOne insists on a single word.
            if (!ReadOne({values[i]}, &ConsumeDouble, (settings.*setting.member)[i])) return false;
        }
    }
    return true;
}

std::optional<CameraSettings> ParseCameraSettings(std::string_view text) {
    CameraSettings settings;
    for (const std::string_view line : splitAtAnyChar(text, "\r\n")) {
        const std::size_t space = line.find(' ');
        // Skips lines without a space or with one in front, among them the blank line that ends a
        // saved file.
        if (space == 0 || space == line.npos) continue;
        const std::string key = ToUpperAscii(trim(line.substr(0, space)));
        // One bad line rejects the file, so a camera is not set from half of its settings. Keys
        // match in either case, as they are put in capitals above.
        if (!ReadSetting(key, splitAtAnyChar(trim(line.substr(space)), " "), settings)) return std::nullopt;
    }
    return settings;
}

/// Nothing when that takes a skeleton, and there is none.
std::optional<ZYRMathPoint> OriginOfTarget(TargetOrigin origin, const HumanData* human,
                                           const ZYR3DBoundingSphere& sphere) {
    // Needs the sphere alone, so it is settled before the skeleton is asked for.
    if (origin == TargetOrigin::HumanCenter) return sphere.center;
    if (origin != TargetOrigin::HumanRoot && origin != TargetOrigin::HumanEyes) return ZYRMathPoint();
    if (!human || !human->skeleton) return std::nullopt;
    return origin == TargetOrigin::HumanRoot ? human->skeleton->GetRootWMatrix().GetOrigin()
                                             : human->skeleton->GetMiddleOfEyes();
}

bool IsDirection(const ZYRMathVector& vector) {
    // The first test rejects infinite and undefined components, the second a vector of no length,
    // such as the sight from an eye that lies on its target.
    return std::isfinite(vector.Norm()) && vector.Norm() > ZYREpsilon;
}

}  // namespace

HRESULT HanUIServices::SaveCameraSettings(const ZYRUnicodeString& path, const ZYR3DViewpoint& viewpoint) {
    const ZYRCamera& camera = viewpoint.GetCamera();
    const CameraSettings settings{camera.up, camera.sight, camera.eye.AsVector(), camera.GetTarget().AsVector()};
    std::string text;
    for (const auto& [key, member] : kVectorSettings) {
        const ZYRMathVector& value = settings.*member;
        text += FormatText("%s %f %f %f\n", key, value.x, value.y, value.z);
    }
    // Has no effect when the saved file is applied: without a TYPE the focus is computed from eye
    // and target. In an orbit file the same key counts radii of the human.
    text += FormatText("DISTANCE %f\n\n", camera.focus);

    const bool outputFile = WriteEntireFile(path, text);
    HAN_REQUIRE(outputFile, E_UNEXPECTED);
    return S_OK;
}

HRESULT HanUIServices::ApplyCameraSettings(const ZYRUnicodeString& path, ZYR3DViewpoint& viewpoint, HumanData* human) {
    const std::optional<std::string> text = ReadEntireFile(path);
    if (!text) return E_FAIL;
    const std::optional<CameraSettings> settings = ParseCameraSettings(*text);
    if (!settings) return E_UNEXPECTED;

    const bool hasBody = human && human->human;
    const ZYR3DRep* rep = hasBody ? HanPLMServices::GetHumanRepHelper(human->human) : nullptr;
    const ZYR3DBoundingSphere sphere = rep ? rep->GetBoundingElement() : ZYR3DBoundingSphere();
    const std::optional<ZYRMathPoint> origin = OriginOfTarget(settings->targetOrigin, human, sphere);
    // A missing origin is replaced by that of the scene, and the S_FALSE at the end reports it.
    const ZYRMathPoint target = origin.value_or(ZYRMathPoint()) + settings->target;

    ZYRCamera camera = viewpoint.GetCamera();
    camera.eye = ZYRMathPoint(settings->eye);
    const ZYRMathVector sight = settings->type == CameraType::EyeAndTarget ? target - camera.eye : settings->sight;
    // Checked before SetCamera, so the viewpoint keeps its camera when a direction is unusable.
    if (!IsDirection(sight) || !IsDirection(settings->up)) return E_FAIL;
    camera.sight = sight;
    camera.up = settings->up;
    // For an eye at (0, 0, 0) and a target at (3, 4, 0) the focus is 5. The 1 remains for types
    // without a name; an orbit replaces it below.
    camera.focus = settings->type == CameraType::EyeAndTarget ? sight.Norm() : 1;
    if (settings->type == CameraType::Orbit) {
        // Steps back from the target against the sight, replacing the file's EYE. With radius 2,
        // distance 3, sight (1, 0, 0) and the target at (0, 0, 0), the focus is 6 and the eye
        // lands at (-6, 0, 0).
        camera.focus = sphere.radius * settings->distance;
        camera.eye = target - camera.sight * camera.focus;
    }
    viewpoint.SetCamera(camera);
    // The camera has been set in either case. S_FALSE says that a skeleton was needed and missing,
    // or that the human has a body but no representation to take the sphere from.
    return origin && (rep || !hasBody) ? S_OK : S_FALSE;
}
