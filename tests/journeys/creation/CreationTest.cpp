/*
 * Drives the creation gallery, the placement that follows it, the replacement of a selected human
 * and the edition panel as a user would, and checks the results in the product tree, the selection
 * and the undo stack. Creating and placing are separate undo steps, while a replacement is a
 * single one. The Edition tests use the same fixture under another suite name. What is read once
 * per process, the template catalogue and FAST_LAUNCH, is tested in child processes, which must
 * have their files and environment ready before the host launches.
 */
#include <gtest/gtest-spi.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "PrivateInterfaces/HanUIServices.h"
#include "command/CommandHeader.h"
#include "core/Settings.h"
#include "edition/ZYRHumanGlobalEditionPanelCmd.h"
#include "human/skeleton/JointTable.h"
#include "model/Document.h"
#include "panels/ZYRVidCtlHumanGenderSection.h"
#include "support/Journey.h"
#include "support/PosingDriver.h"
#include "support/TestEnvironment.h"
#include "widgets/ListView.h"

namespace {

const std::string kCreate = "ZYRHumanCreationCmdChkHdr";
const std::string kWomen = "WomanSection/ListView";
const std::string kMen = "ManSection/ListView";
const ZYRMathPoint kFreeFloor(-500, -700, 0);

class Creation : public PosingDriver<Journey> {
protected:
    // Only direct children of the root are looked at. The references keep an occurrence readable
    // after an undo has taken it out of the tree, which the tests rely on when they compare
    // positions.
    std::vector<Ref<ZYRIPLMNavOccurrence>> Humans() const {
        auto products = Editor()->GetDocument()->GetRoot()->GetChildren();
        std::erase_if(products, [](const auto& product) { return !HanPLMServices::IsErgoHumanOcc(product); });
        return products;
    }

    static bool IsFemale(ZYRIPLMNavOccurrence* product) {
        return HanPLMServices::GetHumanData(product)->human->GetRecipe().IsFemale();
    }

    /// The rows selected among the women, and among the men.
    static std::array<std::size_t, 2> SelectedCounts() {
        // The creation command must be running, since `at(0)` throws when none is registered. The
        // women's section is the first in the main area and the men's the last.
        const auto* gallery = Cast<ZYRVidCtl>(HanUIServices::GetRegisteredCommands("ZYRHumanCreationCmd").at(0));
        const auto sections = gallery->RetrieveSypNamedObject<ZYRVidContainer>("MainArea")->GetItems();
        const auto count = [](ZYRVidWidget* section) {
            return Cast<ZYRVidCtlHumanGenderSection>(section)
                ->GetListView()
                ->GetSelectionModel()
                ->GetSelectedIndexes()
                .size();
        };
        return {count(sections.front()), count(sections.back())};
    }
};

TEST_F(Creation, AManFromTheGalleryFollowsThePointerAndIsUndoneInTwoSteps) {
    PressHeader(kCreate);
    // The README's picture of the gallery (docs/images/gallery.png): run with MANIKIN_SCREENSHOTS set and copy it.
    Screenshot("readme-gallery");
    EXPECT_EQ(ItemCount(kWomen) + ItemCount(kMen), 44);
    // The gallery opens with one woman already chosen, so BtnValidate works without a click in the
    // lists.
    EXPECT_EQ(SelectedCounts(), (std::array<std::size_t, 2>{1, 0}));
    EXPECT_NE(Text("InfoText"), "");
    const Picture her = Grab("PreviewPic");

    Click(Item(kMen, 0));
    // The two lists share one choice: selecting a man clears the woman.
    EXPECT_EQ(SelectedCounts(), (std::array<std::size_t, 2>{0, 1}));
    EXPECT_GT(Grab("PreviewPic").Differences(her), 1000);

    Click("BtnValidate");
    // Validating closes the gallery and creates the man at once. He is in the tree before the
    // click on the floor places him.
    EXPECT_FALSE(IsShown("BtnValidate"));
    ASSERT_EQ(Humans().size(), 1u);
    const Ref<ZYRIPLMNavOccurrence> man = Humans().front();
    EXPECT_FALSE(IsFemale(man));
    // Kept because the first undo must bring him back exactly here, and only the second removes
    // him.
    const ZYRMathPoint born = man->GetAbsPosition().GetOrigin();

    ClickAt(Project(kFreeFloor));
    const ZYRMathPoint placed = man->GetAbsPosition().GetOrigin();
    EXPECT_NEAR(placed.x, kFreeFloor.x, 15);
    EXPECT_NEAR(placed.y, kFreeFloor.y, 15);
    EXPECT_EQ(HanPLMServices::GetErgoHumanFromCSO(), man.Get());
    EXPECT_FALSE(IsChecked(kCreate));
    Screenshot("placed");

    Undo();
    EXPECT_EQ(Distance(man->GetAbsPosition().GetOrigin(), born), 0);
    Undo();
    EXPECT_TRUE(Humans().empty());
    Redo();
    Redo();
    ASSERT_EQ(Humans().size(), 1u);
    // The occurrence is fetched again after the redo, not read through `man`.
    EXPECT_EQ(Distance(Humans().front()->GetAbsPosition().GetOrigin(), placed), 0);
}

TEST_F(Creation, ReleasingTheToggleOrUndoingEndsThePlacement) {
    PressHeader(kCreate);
    // A double click on a row both selects and validates it, so the human already follows the
    // pointer.
    DoubleClick(Item(kWomen, 1));
    MoveTo(Project(kFreeFloor));
    ASSERT_EQ(Humans().size(), 1u);
    // Pressing the toggle during placement gives up the whole creation: the human goes and no undo
    // step is left.
    PressHeader(kCreate);
    EXPECT_TRUE(Humans().empty());
    EXPECT_EQ(UndoTitle(), "");

    PressHeader(kCreate);
    Click("BtnValidate");
    MoveTo(Project(kFreeFloor));
    // An undo during placement ends the command too, but the creation itself stays on the stack,
    // unlike after releasing the toggle.
    Undo();
    EXPECT_FALSE(IsChecked(kCreate));
    EXPECT_EQ(UndoTitle(), "Create human");
}

TEST_F(Creation, WithoutPlacementTheViewFramesTheNewHumanOnceTheCommandHasEnded) {
    // The variable belongs to the whole process, so it is removed at the end. Otherwise later
    // tests would create humans without placement.
    setenv("Human_NoDropAfterCreate", "1", 1);
    MoveTo(Project(kFreeFloor));
    Wheel(15);  // So close that the human will be out of sight.
    // Compared after the creation to show that the view really moved, and by more than 100.
    const ZYRMathPoint closeEye = Viewer()->GetMain3DViewpoint()->GetEyePosition();

    PressHeader(kCreate);
    Click("BtnValidate");
    Advance(1);  // The view glides to its new frame.
    ASSERT_EQ(Humans().size(), 1u);
    EXPECT_TRUE(HanUIServices::GetRegisteredCommands("ZYRHumanCreationCmd").empty());
    EXPECT_FALSE(IsChecked(kCreate));
    EXPECT_GT(Distance(Viewer()->GetMain3DViewpoint()->GetEyePosition(), closeEye), 100);

    const ZYRMathPoint feet = Humans().front()->GetAbsPosition().GetOrigin();
    const Bounds view = BoundsOf("View");
    // The feet and a point 1600 above them must both fall inside the view, so that the human is
    // framed over nearly his full height and not just in part.
    for (const ZYRMathPoint point : {feet, feet + ZYRMathK * 1600}) {
        const Pixel pixel = Project(point);
        EXPECT_TRUE(pixel.x >= 0 && pixel.x < view.width && pixel.y >= 0 && pixel.y < view.height);
    }
    MoveTo(Project(kFreeFloor));
    EXPECT_EQ(Distance(Humans().front()->GetAbsPosition().GetOrigin(), feet), 0) << "nothing follows the pointer";
    unsetenv("Human_NoDropAfterCreate");
}

TEST_F(Creation, ReplacingAHumanAsksFirstAndKeepsThePose) {
    OpenPosture();
    Joint(JointId::UpperArm).SetJointLEulerAngles({0.3, 0, 0.2});
    const std::vector<double> pose = Skeleton().GetJointsLEulerAngles();

    // The order matters. No keeps the man and leaves the edition panel open, so the second pass
    // still has him to replace. Yes puts the gallery's preselected woman in his place and closes
    // the panel.
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        PressHeader(kCreate);
        ExpectPopup(answer);
        Click("BtnValidate");
        EXPECT_FALSE(IsChecked(kCreate));
        ASSERT_EQ(Humans().size(), 1u);
        EXPECT_EQ(IsFemale(occurrence), answer == Answer::Yes);
        EXPECT_EQ(IsChecked(kEditionButton), answer == Answer::No);
    }
    const std::vector<double> kept = Skeleton().GetJointsLEulerAngles();
    // The new body is another skeleton, so the angles are compared with a small tolerance. `at`
    // throws if it has fewer angles than the former one.
    for (std::size_t i = 0; i < pose.size(); ++i) EXPECT_NEAR(kept.at(i), pose[i], 1e-6);
}

TEST_F(Creation, AReplacedHumanComesBackWithOneUndo) {
    OpenPosture();
    Joint(JointId::UpperArm).SetJointLEulerAngles({0.3, 0, 0.2});
    const std::vector<double> pose = Skeleton().GetJointsLEulerAngles();
    // Only the address is kept, to tell the former body from an equal copy after the undo.
    const ZYRRTHuman* man = human->human;
    const auto vertices = [&] {
        const auto positions = human->human->GetSkinnedMesh(0)->GetSkinnedPositions();
        return std::vector<ZYRMathPointf>(positions.begin(), positions.end());
    };
    // The pose was set directly on the joint, so the skin is brought up to date before its
    // vertices are recorded. Otherwise the snapshot could show an older pose.
    human->human->UpdateSkinningVisu();
    const auto manVertices = vertices();

    PressHeader(kCreate);
    ExpectPopup(Answer::Yes);
    Click("BtnValidate");
    ASSERT_TRUE(IsFemale(occurrence));
    EXPECT_EQ(UndoTitle(), "Replace human");
    const auto womanVertices = vertices();

    Undo();
    ASSERT_EQ(Humans().size(), 1u);
    EXPECT_FALSE(IsFemale(occurrence));
    EXPECT_EQ(human->human, man) << "the former body itself comes back";
    EXPECT_EQ(vertices(), manVertices);
    EXPECT_EQ(Skeleton().GetJointsLEulerAngles(), pose);
    // The undo restores the man but does not reopen the panel that the replacement closed.
    EXPECT_FALSE(IsChecked(kEditionButton));

    Redo();
    EXPECT_TRUE(IsFemale(occurrence));
    EXPECT_EQ(vertices(), womanVertices);
    EXPECT_EQ(UndoTitle(), "Replace human");
}

TEST_F(Creation, IsRefusedInsideAPart) {
    // The double click makes the box the active object, and there the command answers with a popup
    // and does not stay checked.
    DoubleClickInTree("Box");
    ExpectPopup();
    PressHeader(kCreate);
    EXPECT_FALSE(IsChecked(kCreate));
}

/// The template catalogue is made once a process, from the files that the installation holds then, so a journey
/// that needs other files runs in a process that starts with them, and passes when that process exits with 0.
class DamagedTemplate : public Creation {
protected:
    // Launches nothing, unlike the other fixtures: the body must first write its files and set the
    // environment, and then calls Launch itself.
    void SetUp() override {}
    template <class Body>
    void InAProcessOfItsOwn(Body body) {
        // In this style the child runs the test program anew up to the EXPECT_EXIT instead of
        // carrying on from a copy of the parent, so it does not inherit a catalogue that the
        // parent has already made.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        const auto journey = [&] {
            // The failures are told on the error output, which the parent shows.
            testing::TestPartResultArray failures;
            {
                // The reporter collects the failures of all threads for as long as it lives. Quit
                // is called within its scope so that failures while shutting down count as well.
                const testing::ScopedFakeTestPartResultReporter reporter(
                    testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &failures);
                body();
                Quit();
            }
            for (int i = 0; i < failures.size(); ++i) {
                const testing::TestPartResult& failure = failures.GetTestPartResult(i);
                std::fprintf(stderr, "%s:%d: %s\n", failure.file_name(), failure.line_number(), failure.message());
            }
            // Leaves at once, without returning to the test runner or running static destructors.
            // The exit code is all that the parent judges by.
            std::_Exit(failures.size() == 0 ? EXIT_SUCCESS : EXIT_FAILURE);
        };
        EXPECT_EXIT(journey(), testing::ExitedWithCode(EXIT_SUCCESS), "");
    }
};

TEST_F(DamagedTemplate, GivesAnErrorAndChangesNothing) {
    InAProcessOfItsOwn([this] {
        // The second woman's file is damaged.
        const std::filesystem::path file = ScratchPath("resources/humans/klv/Woman/Kalvo_female_template_02.klv");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << "\x01 no recipe";
        // Must come before Launch, so that the catalogue is made from the scratch folder with the
        // damaged file.
        setenv("ZYRInstallPath", ScratchPath("").c_str(), 1);
        Launch();

        PressHeader(kCreate);
        Click("BtnValidate");
        ClickAt(Project(kFreeFloor));
        // A sound human is created and placed first. He is the one to be replaced below, and this
        // title shows whether a failed attempt left a step behind.
        const std::string lastStep = UndoTitle();

        for (const bool replacing : {true, false}) {
            // With nothing selected the gallery creates a new human, so the question about
            // replacing does not come and only the error is expected.
            if (!replacing) Editor()->Select(nullptr);
            PressHeader(kCreate);
            if (replacing) ExpectPopup(Answer::Yes);
            // The error comes after the answer to the question, so it is announced second and
            // found last among the popups.
            ExpectPopup();
            DoubleClick(Item(kWomen, 1));
            EXPECT_NE(Popups().back().message.find("Kalvo_female_template_02.klv"), std::string::npos);
            // The gallery stays open after the error for another choice, which is why each pass
            // closes it by hand.
            EXPECT_TRUE(IsShown("BtnValidate"));
            EXPECT_EQ(Humans().size(), 1u);
            EXPECT_EQ(UndoTitle(), lastStep);
            CloseWindow("BtnValidate");
        }
    });
}

/// The library reads FAST_LAUNCH when it is loaded, so each case runs in a process that starts with it: one that
/// launches the host with FAST_LAUNCH set to `name`, and exits with 0 when `check` holds.
template <class Check>
void FastLaunchJourney(const char* name, Check check) {
    // Set in the parent so that the child inherits it from its very start. The 1 overwrites the
    // name left by an earlier case.
    setenv("FAST_LAUNCH", name, 1);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto journey = [check] {
        HostDriver host;
        host.RenderOnlyWhenLooking();
        host.Launch();
        // The check needs the running host, so its result is kept until after Quit.
        const bool ok = check(host);
        host.Quit();
        std::_Exit(ok ? EXIT_SUCCESS : EXIT_FAILURE);
    };
    EXPECT_EXIT(journey(), testing::ExitedWithCode(EXIT_SUCCESS), "");
}

TEST(FastLaunch, CreatesAPickableHumanAtOnce) {
    FastLaunchJourney("kalvo_MALE_template_01", [](HostDriver& host) {
        host.PressHeader(kCreate);
        // Read before the click, so that it tells what pressing the header alone has shown.
        const bool galleryShown = host.IsShown("BtnValidate");
        // A point 1300 above the origin lies on the body of a human standing there, so the click
        // must select him.
        host.ClickAt(host.Project({0, 0, 1300}));
        ZYRIPLMNavOccurrence* picked = HanPLMServices::GetErgoHumanFromCSO();
        return picked && !galleryShown && !HanPLMServices::GetHumanData(picked)->human->GetRecipe().IsFemale();
    });
}

TEST(FastLaunch, OfAnUnknownTemplateSaysSoAndCreatesNothing) {
    FastLaunchJourney("no_such_template", [](HostDriver& host) {
        host.ExpectPopup();
        host.PressHeader(kCreate);
        const auto products = host.Editor()->GetDocument()->GetRoot()->GetChildren();
        // The count is tested first, which makes it valid to read the front popup.
        return host.Popups().size() == 1 &&
               host.Popups().front().message.find("no_such_template") != std::string::npos &&
               !host.IsShown("BtnValidate") && !host.IsChecked(kCreate) &&
               std::ranges::none_of(products,
                                    [](const auto& product) { return HanPLMServices::IsErgoHumanOcc(product); });
    });
}

using Edition = Creation;

/// Stands in for a second section, which is all that the panel needs to offer it.
class ZYRHumanIdentitySectionCtl : public ZYRHumanVidCtl {
    // Adds no behaviour of its own. The tests reach it through IdentitySectionBtn.
    ZYR_COMPONENT(ZYRHumanIdentitySectionCtl, ZYRHumanVidCtl);
    using ZYRHumanVidCtl::ZYRHumanVidCtl;
};

TEST_F(Edition, OpensOnADoubleClickAndReopensOnTheLastSection) {
    HanEditionSection::Register<ZYRHumanIdentitySectionCtl>();
    occurrence = HanPLMFactory::AddHuman(DefaultHumanTemplate(true));
    Settle();
    DoubleClickInTree(occurrence->GetAlias());
    EXPECT_TRUE(IsChecked(kEditionButton));
    EXPECT_TRUE(IsChecked("IdentitySectionBtn"));
    EXPECT_FALSE(IsShown("IsoHumanSectionBtn")) << "not offered for a combinable figure";

    // The second click falls on a button that is already checked, and must leave it checked with
    // its section shown.
    for (int click = 0; click < 2; ++click) {
        Click("PostureSectionBtn");
        EXPECT_TRUE(IsChecked("PostureSectionBtn"));
        EXPECT_FALSE(IsChecked("IdentitySectionBtn"));
        EXPECT_TRUE(IsShown("ZYRHumanPosingSectionCtl"));
    }

    CloseWindow("PostureSectionBtn");
    EXPECT_FALSE(IsChecked(kEditionButton));
    PressHeader(kEditionButton);
    EXPECT_TRUE(IsChecked("PostureSectionBtn")) << "and not the section of the earlier double click";

    PressHeader(kEditionButton);
    // No section has the number 99, so the panel falls back to the Identity section. It is written
    // while the panel is closed, for the next opening to read.
    ZYRSysPreferenceRepository::GetPreferenceRepository("HanGlobalEdition")->WritePreference("LastSection", 99);
    PressHeader(kEditionButton);
    EXPECT_TRUE(IsChecked("IdentitySectionBtn"));
}

TEST_F(Edition, NeedsAHumanAndEndsWhenItsHumanIsLeftOrUncreated) {
    // The document has no human yet, so the command answers with a popup and ends.
    ExpectPopup();
    PressHeader(kEditionButton);
    EXPECT_FALSE(IsChecked(kEditionButton));

    PressHeader(kCreate);
    Click("BtnValidate");
    ClickAt(Project(kFreeFloor));
    PressHeader(kEditionButton);
    ASSERT_TRUE(IsShown("PostureSectionBtn"));
    Screenshot("edition");
    // Making another object active leaves the human and ends his edition.
    DoubleClickInTree("Box");
    EXPECT_FALSE(IsChecked(kEditionButton));

    DoubleClickInTree(Humans().front()->GetAlias());
    ASSERT_TRUE(IsShown("PostureSectionBtn"));
    // The first undo takes back the placement and the second the creation. With the human gone the
    // panel must close and leave no command registered.
    Undo();
    Undo();
    EXPECT_FALSE(IsChecked(kEditionButton));
    EXPECT_TRUE(HanUIServices::GetRegisteredCommands().empty());
}

TEST_F(Edition, TheFootersSymmetryBringsTheOtherArmIntoTheSelection) {
    OpenPosture();
    ClickBone(JointId::UpperArm);
    // One bone is the starting point: symmetry adds its counterpart, and switching it off must
    // give back exactly this selection.
    ASSERT_EQ(HanPLMServices::GetBonesFromCSO(human, false).size(), 1u);

    Click("FooterSection/SymmetryBtn");
    const auto selected = HanPLMServices::GetBonesFromCSO(human, false);
    EXPECT_EQ(std::ranges::count(selected, Joint(JointId::UpperArm).GetSymetricJoint()), 1);
    Click("FooterSection/SymmetryBtn");
    EXPECT_EQ(HanPLMServices::GetBonesFromCSO(human, false), std::vector{&Joint(JointId::UpperArm)});
}

TEST_F(Edition, TheSymmetryCommandSwitchesTheStartersFlagForAsLongAsItRuns) {
    OpenPosture();
    // The flag is read through the human's provider into `on`, which starts as false.
    const auto isOn = [this] {
        bool on = false;
        HanUIServices::IsSymmetryActivated(human->inst_provider, on);
        return on;
    };
    // Three presses show that the command can be started again after it has been stopped.
    for (const bool expected : {true, false, true}) {
        PressHeader("ZYRHumanSymmetryCmdChkHdr");
        EXPECT_EQ(isOn(), expected);
    }
}

}  // namespace
