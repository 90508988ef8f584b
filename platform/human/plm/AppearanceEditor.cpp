// The default editor of a mesh's appearance: a small window of colours and a gloss slider. There is one at a time,
// and it ends with its window; once the appearance is deleted, its clicks change nothing.
#include "core/Catalogues.h"
#include "human/plm/private/FeatureClasses.h"
#include "human/runtime/HumanGlobal.h"
#include "scene/ZYRPixelImage.h"
#include "widgets/Inputs.h"
#include "widgets/Windows.h"

namespace {

constexpr ZYRColorRGBA kColors[] = {{255, 255, 255}, {200, 40, 40},  {235, 140, 30}, {240, 210, 60},
                                    {60, 160, 80},   {40, 110, 200}, {120, 70, 170}, {40, 40, 45}};
// The slider moves in whole steps over a gloss of 0 to 1: step 37 stands for 0.37.
constexpr int kGlossSteps = 100;

class HanAppearanceEditor : public ZYRVidCtl {
    ZYR_COMPONENT(HanAppearanceEditor, ZYRVidCtl);

    HanAppearanceEditor(ZYRCommand* father, ZYRIRenderingMaterial& appearance)
        : ZYRVidCtl(father, ClassName()), _appearance(&appearance) {
        SetCustomStyle("HanAppearanceEditor.sypstyle");
    }

    // Level 0 is this class's own name; a higher level is the base class's, counted from its own
    // 0, so level 1 here asks the base for level 0.
    ZYRString GetResourceFilename(int level) const override {
        return level <= 0 ? ClassName() : ZYRVidCtl::GetResourceFilename(level - 1);
    }

    void TemplateDataUpdated() override {
        ZYRSYP::LoadResources(this);
        for (int index = 0; index < int(std::size(kColors)); ++index) {
            auto* button = RetrieveSypNamedObject<ZYRVidCtlButton>("Color" + std::to_string(index));
            // A template without this button just offers one colour less; the others keep their
            // index into kColors.
            if (!button) continue;
            const Ref<ZYRPixelImage> swatch = ZYRPixelImage::Create(20, 20, ZYRPixelImage::Format::RGB);
            swatch->Fill(kColors[index]);
            button->SetIconPixelImage(swatch);
            // The index is captured by value, since the click comes long after the loop has ended.
            _handlers += button->AddHandler(ZYRVidWidget::Click(), [this, index] {
                if (_appearance) _appearance->SetColor(kColors[index]);
            });
        }
        if (auto* slider = RetrieveSypNamedObject<ZYRVidCtlSlider>("GlossSlider")) {
            slider->SetMaximumValue(kGlossSteps);
            slider->SetValue(int(std::lround(_appearance->GetGloss() * kGlossSteps)));
            // Attached after the first value is set, so that filling the slider does not write a
            // rounded gloss back: 0.374 shows as 37 and stays 0.374 until the slider is moved.
            _handlers += slider->AddHandler(ZYRVidCtlSlider::ValueChanged(), [this, slider] {
                if (_appearance) _appearance->SetGloss(float(slider->GetValueAsDouble() / kGlossSteps));
            });
        }
    }

private:
    WeakRef<ZYRIRenderingMaterial> _appearance;
    Subscriptions _handlers;
};

// Weak, because the window can close by itself; the next call then finds nothing to destroy.
WeakRef<ZYRVidFraPanel> shownEditor;

void EditAppearance(ZYRIRenderingMaterial* appearance) {
    // Done before the test for null, so a call without an appearance simply closes the window that
    // is open.
    if (shownEditor) shownEditor->RequestDelayedDestruction();
    if (!appearance) return;
    auto* window = new ZYRVidFraPanel(nullptr, "AppearanceEditor");
    shownEditor = window;
    window->SetTitle(ZYRMsgCatalog::BuildMessage(kPLMCatalogue, "AppearanceEditor.Title"));
    window->SetAutoCloseFlag(true);
    window->SetCompactFlag(true);
    window->SetApplicativeWidget(new HanAppearanceEditor(window, *appearance));
    window->EnsureVisible();
}

}  // namespace

// The editor is reached through this table of functions, so callers need no link to this code; the
// comma gives the expression the value true.
ZYR_AT_LOAD((hotLoadedFunctions().editAppearance = EditAppearance, true));
