// What the library tells the class dictionary when it is loaded: every class that a host may create by name or ask
// for an interface, with its base, the late types that it extends and its exported factory.
#include <dlfcn.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <cstring>
#include <mutex>
#include <set>

#include "command/CommandHeader.h"
#include "core/Catalogues.h"
#include "core/Dictionary.h"
#include "panels/HanEditionSections.h"
#include "scene/ZYRPixelImage.h"

/// The variables asked for while the libraries load. This program's getenv stands in for the C library's in every
/// library, and the program's own initialisers run after theirs, which ends the loading.
namespace {

// The names are collected only while loading is true. The lock guards both the set and the flag,
// because getenv may be called from several threads.
struct EnvironmentReads {
    std::mutex lock;
    std::set<std::string> atLoad;
    bool loading = true;
};

// The object is built at the first call, since a library's initialiser may call getenv before this
// program's own statics are constructed. It is never deleted, so a getenv call made while the
// process exits still finds a valid lock.
EnvironmentReads& Reads() {
    static EnvironmentReads& reads = *new EnvironmentReads;
    return reads;
}

// Only the side effect of this initialiser matters, hence maybe_unused. It runs with the program's
// own dynamic initialisers, and from then on getenv records nothing more.
[[maybe_unused]] const bool kLoaded = [] {
    const std::lock_guard guard(Reads().lock);
    Reads().loading = false;
    return true;
}();

}  // namespace

// C linkage gives this function the unmangled symbol that the libraries' calls resolve to. With a
// C++ name they would go on calling the C library's version and nothing would be recorded.
extern "C" char* getenv(const char* name) {
    {
        // The inner block releases the lock before the environment is scanned, so the lock covers
        // nothing but the record.
        EnvironmentReads& reads = Reads();
        const std::lock_guard guard(reads.lock);
        if (reads.loading) reads.atLoad.insert(name);
    }
    // The length allows a prefix comparison followed by a test for the equals sign. For
    // FAST_LAUNCH, 11 characters long, the entry FAST_LAUNCH=1 matches and the result points at
    // offset 12, the text 1. An entry FAST_LAUNCH_X=1 has an underscore at index 11 and is passed
    // over.
    const std::size_t length = std::strlen(name);
    // The environment is an array of strings ended by a null pointer.
    for (char** entry = environ; *entry; ++entry) {
        // The result points into the environment entry itself, as with the C library's function,
        // so the caller must not free it. A variable set to nothing gives an empty string, which
        // differs from the null of an unset one.
        if (std::strncmp(*entry, name, length) == 0 && (*entry)[length] == '=') return *entry + length + 1;
    }
    return nullptr;
}

namespace {

/// The late type of a class that is a component of its own rather than an extension.
constexpr const char* kOwnComponent = nullptr;

// One expected registration. The late type decides which of two ways the test looks the class up,
// and the last two fields together give the base class expected.
struct ClassRow {
    const char* name;
    const char* lateType;
    const char* interface;
    const char* base;  ///< The interface when null.
};

// A class is listed once for its late type and interface. Several classes may extend the same late
// type, as the two contextual menus do, because an extension is looked up by the pair of late type
// and interface.
const ClassRow kClassRows[] = {
    {"ZYREHumContextualMenu", "ZYRVendraHumanContentSet", "ZYRIContextualMenu", "ZYRBaseUnknown"},
    {"ZYREHumContextualSubMenu", "ZYRVendraHumanContentSet", "ZYRIContextualSubMenu", "ZYRBaseUnknown"},
    {"ZYRHumanMoveOnCreateVisuEventListener", kOwnComponent, "ZYRIVisuEventListener", nullptr},
    {"ZYRIKinConnectionNavigateImpl", "ZYRVendraHumanRoot", "ZYRINavigateObject", nullptr},
    {"ZYRMeasurableInContext_HumanBone_Impl", "ZYRVendraHumanPolyMesh", "ZYRIMeasurableInContext", nullptr},
    {"ZYRVendraHumanCoreCtxBar", kOwnComponent, "ZYRIAfrCtxBar", "ZYRAdapterAfrCtxBar"},
    {"ZYRHumanAnimationWkbAfrCtxBar", "ZYRHumanAnimationWorkbench_AfrCtxBar", "ZYRIAfrCtxBar",
     "ZYRVendraHumanCoreCtxBar"},
    {"ZYRHumanFXWorkbenchAfrCtxBar", "ZYRHumanFXWorkbench_AfrCtxBar", "ZYRIAfrCtxBar", "ZYRVendraHumanCoreCtxBar"},
    {"ZYRHumanAnimationObjectUI", "ZYRVendraHumanAnimation", "ZYRIHumanObjectUI", nullptr},
    {"ZYRHumanBoneObjectUI", "ZYRVendraHumanBone", "ZYRIHumanObjectUI", nullptr},
    {"ZYRHumanPostureObjectUI", "ZYRVendraHumanPosture", "ZYRIHumanObjectUI", nullptr},
    {"ZYRHumanRootObjectUI", "ZYRVendraHumanRoot", "ZYRIHumanObjectUI", nullptr},
    {"ZYRHumanConnectionSelectMove3D", "ZYRVendraHumanAttachedPrd", "ZYRISelectMove3D", nullptr},
    {"ZYRVivoExpHumanSearchCtxMenu", "HumanRepReference_SearchCtxMenu", "ZYRIContextualMenu", nullptr},
    {"ZYRVivoExpHuman_PLMNew", "ZYRHumanReferenceDelegateInstanciation", "ZYRIDelegatePLMNewEdition", nullptr},
    {"ZYRHumanAsserterUI", kOwnComponent, "ZYRIHumanAsserter", nullptr},
    {"ZYRHumanCmdHeaderFactory", "ZYRHanHdrFactory", "ZYRIAfrCommandHeaderFactory", nullptr},
    {"ZYRHumanDropExternalObject", "ZYRHumanFXWorkbench_AfrDropOnApplication", "ZYRIAfrDropExternalObject",
     "ZYRBaseUnknown"},
    {"ZYRHumanDnDExternalObjects", "ZYRHumanFXWorkbench_AfrDropOnApplication", "ZYRIAfrDnDExternalObjects",
     "ZYRExtIAfrDnDExternalObjects"},

    {"HanDevice", kOwnComponent, "ZYRIVisuEventListener", nullptr},
    {"ZYRGenericParameterUI_ZYRIGenericParameterUI", kOwnComponent, "ZYRIGenericParameterUI", nullptr},
    {"ZYRGenericParametersUI_ZYRIGenericParametersUI", kOwnComponent, "ZYRIGenericParametersUI", nullptr},
    {"ZYRGenericUIManager_ZYRIGenericUIManager", kOwnComponent, "ZYRIGenericUIManager", nullptr},
    {"ZYRGenericUI_ZYRIGenericUI", kOwnComponent, "ZYRIGenericUI", nullptr},
    {"ZYRHumanAnimationWorkbench_ZYRIPLMCompassOverloadPlaySupport",
     "ZYRHumanAnimationWorkbench_PLMCompassOverloadPlaySupport", "ZYRIPLMCompassOverloadPlaySupport", nullptr},
    {"ZYRHumanAnimationWorkbench_ZYRIPLMCompassPlayDefault", "ZYRHumanAnimationWorkbench_PLMPlayDefaultAnim",
     "ZYRIPLMCompassPlayDefault", nullptr},
    {"ZYRHumanFXWorkbench_ZYRIPLMCompassOverloadPlaySupport", "ZYRHumanFXWorkbench_PLMCompassOverloadPlaySupport",
     "ZYRIPLMCompassOverloadPlaySupport", nullptr},
    {"ZYRHumanFXWorkbench_ZYRIPLMCompassPlayDefault", "ZYRHumanFXWorkbench_PLMPlayDefaultAnim",
     "ZYRIPLMCompassPlayDefault", nullptr},
    {"ZYRVivoHEPlayerCusto_ZYRIPLMCompassPlayerCusto", "ZYRVivoHEPlayManager", "ZYRIPLMCompassPlayerCusto", nullptr},
    {"ZYRVivoHEPlayerCusto_ZYRIPLMCompassPlayerSupport", "ZYRVivoHEPlayManager", "ZYRIPLMCompassPlaySupport", nullptr},

    {"ZYREHumanFeatureEdit", "ZYRVendraHumanRoot", "ZYRIEdit", nullptr},
    {"ZYREEditProductAttachment", "ZYRVendraHumanAttachedPrd", "ZYRIEdit", nullptr},
    {"ZYRESelectableForMoveProductAttachment", "ZYRVendraHumanAttachedPrd", "ZYRILPSelectableForMove", nullptr},
    {"ZYRHumanFormixGeneralPageEdt", kOwnComponent, "ZYRIUserSettings", "ZYRBaseUnknown"},
    {"ZYRHumanFormixGeneralPageEdtFactory", "ZYREditorManager2", "ZYRIHumanFormixGeneralPageEdtFactory",
     "ZYRBaseUnknown"},

    {"ZYRHumanPosingCtxMenuProvider", kOwnComponent, "ZYRIVidMdlContextMenuProvider", nullptr},
    {"Han3DClickListener", kOwnComponent, "ZYRIVisuEventListener", nullptr},

    {"ZYRHumanVisuEventManager", kOwnComponent, "ZYRIVisuEventListener", nullptr},

    {"ZYRHumanIncarnationSkillSet", kOwnComponent, "ZYRINRSkillSet", "ZYRNRSkillSet"},
    {"ZYRHumanNRControllerDelegate", kOwnComponent, "ZYRINRUIControllerDelegate", nullptr},
};

/// Classes created by their names, each through its exported factory fctCreate<name>.
const char* const kNameRows[] = {
    "ZYRHumanCheckHdrLauncherCmd",
    "ZYRHumanAppearancePreferenceWidgetSYPMetaClassBuilder",
    "ZYRHumanFXWorkbenchHeader",
    "ZYRVivoExpLeaveHumanCmd",

    "ZYRHanCtl3DViewerSYPMetaClassBuilder",
    "ZYRHanCtlPlayerSYPMetaClassBuilder",
    "ZYRSYPHumanBaseTaskSYPMetaClassBuilder",
    "ZYRVidCtlHumanFlatButtonIconSYPMetaClassBuilder",
    "ZYRVidCtlHumanFooterSectionSYPMetaClassBuilder",
    "ZYRVidCtlHumanGenderSectionSYPMetaClassBuilder",
    "ZYRVidCtlHumanTabbedListViewSYPMetaClassBuilder",
    "HanFileChooserCmd",
    "ZYRGenericUIToolsWidgetCmd",

    "ZYRHumanChildReorderMoveUpCmd",
    "ZYRHumanChildReorderMoveDownCmd",
    "ZYRHumanDuplicateFeatureCmd",
    "ZYRHumanPostureCreationCmd",
    "ZYRHumanPostureUpdateCmd",
    "ZYRHumanExportTextureCmd",
    "ZYRHumanGlobalEditionPanelCmd",
    "ZYRHumanImportTextureCmd",
    "ZYRHumanSymmetryCmd",
    "HanProductAttachmentActivateCmd",
    "HanProductAttachmentDeactivateCmd",
    "HanProductAttachmentCmd",
    "HanProductAttachmentDeleteCmd",
    "ZYREEditProductAttachment",
    "ZYRESelectableForMoveProductAttachment",
    "ZYRHumanCreationBaseCmdSYPMetaClassBuilder",
    "ZYRHumanCreationCmd",
    "HanExportToSurfaceCmd",
    "HanExportToBQNCmd",
    "HanExportToSolidCmd",
    "HanExportToSolidSoftEdgesCmd",
    "HanExportToSolidHardEdgesCmd",
    "HanExportToSolidOffsetCmd",
    "HanExportToSolidOffsetHardEdgesCmd",
    "HanExportToSolidOffsetHardEdgesSoftOffsetCmd",
    "HanExportToSolidAllTypesCmd",
    "ZYRHumanCameraAttachmentCmd",
    "ZYRHumanCameraAttachmentViewerCmd",
    "ZYRHumanCameraAttachmentViewerCmdSYPMetaClassBuilder",

    "ZYRHumanCollisionVidCtlSYPMetaClassBuilder",
    "ZYRHumanGrabVidCtlSYPMetaClassBuilder",
    "ZYRHumanIKConstraintVidCtlSYPMetaClassBuilder",
    "ZYRHumanLookAtVidCtlSYPMetaClassBuilder",
    "ZYRHumanMotionRootVidCtlSYPMetaClassBuilder",

    "ZYRHumanPosingSectionCtlSYPMetaClassBuilder",
    "ZYRHumanPosturesVidCtlSYPMetaClassBuilder",

    "ZYRHumanCombineSectionCtlSYPMetaClassBuilder",
    "ZYRHumanIdentitySectionCtlSYPMetaClassBuilder",
    "ZYRHumanIsoHumanSectionCtlSYPMetaClassBuilder",
    "ZYRVivoHEPropsNavigator",
    "ZYRHumanMakeupSectionCtlSYPMetaClassBuilder",
    "ZYRHumanKalvoProportionGridCtlSYPMetaClassBuilder",

    "ZYRGenHumanAnthroTester",
    "ZYRHumanCmdTemplate",
    "ZYRHumanVisionPanel",
    "ZYRHumanWidgetManager",
    "HanEditHumKinConnectionCmd",
    "HanEditPostureCmd",
    "HanToggleHumKinConnectionCbk",
    "HanUniversalEditor",

    "ZYRHumanAvatarCmd",
    "ZYRHumanCalibrationCmd",
    "ZYRHumanHMDNRCmdJS",
    "ZYRHumanIncarnationNRCmd",
    "ZYRHeadsetWindowOpener",
};

/// Components created under a name of their own: the name, and the class of the object made.
const std::pair<const char*, const char*> kFunctionRows[] = {
    {"HumanAsserterUI", "ZYRHumanAsserterUI"},
    {"ZYRGenericParameterUI", "ZYRGenericParameterUI_ZYRIGenericParameterUI"},
    {"ZYRGenericParametersUI", "ZYRGenericParametersUI_ZYRIGenericParametersUI"},
    {"ZYRGenericUIManager", "ZYRGenericUIManager_ZYRIGenericUIManager"},
    {"ZYRGenericUI", "ZYRGenericUI_ZYRIGenericUI"},
    // Registered twice: the player customisation replaces the bare play manager.
    {"ZYRVivoHEPlayManager", "ZYRVivoHEPlayerCusto_ZYRIPLMCompassPlayerCusto"},
    {"ZYRHumanIncarnationSkillSet", "ZYRHumanIncarnationSkillSet"},
    {"ZYRHumanNRControllerDelegate", "ZYRHumanNRControllerDelegate"},
};

// Turns a table's text into the meta class that the dictionary's queries take, so that the tables
// can stay plain strings.
const ZYRMetaClass& Named(const char* name) {
    return ZYRMetaClass::Declare(name);
}

// A component is searched for among the classes that implement its interface, while an extension
// is looked up by late type and interface and then created once. Both kinds end with the same
// check of the base class.
TEST(Registration, EveryClassExtendsItsLateTypesOrImplementsItsInterface) {
    for (const auto& [name, lateType, interface, base] : kClassRows) {
        SCOPED_TRACE(name);
        // This compares pointers, which is enough because the marker for a component of its own is
        // null.
        if (lateType == kOwnComponent) {
            EXPECT_THAT(ZYRDictionary::ClassesImplementing(Named(interface)), testing::Contains(name));
        } else {
            const ZYRDictionary::Implementation* extension =
                ZYRDictionary::FindExtension(Named(lateType), Named(interface));
            // A missing extension is recorded and the loop goes on, so that one run reports each
            // missing row. An ASSERT here would end the test at the first of them, and without the
            // continue the lines below would use a null pointer.
            if (!extension) {
                ADD_FAILURE() << lateType << " has no " << interface;
                continue;
            }
            // The registration and the object are checked separately: first the class that the
            // dictionary recorded, then the class that the created object reports for itself.
            EXPECT_STREQ(extension->metaClass->GetName(), name);
            EXPECT_STREQ(Ref<ZYRBaseUnknown>::Adopt(extension->create())->IsA(), name);
        }
        // A class without a base reads as an empty string, which matches no row. For example,
        // ZYRHumanAnimationWkbAfrCtxBar must have ZYRVendraHumanCoreCtxBar as its base, while
        // ZYRIKinConnectionNavigateImpl has null in its row and must therefore derive from
        // ZYRINavigateObject.
        const ZYRMetaClass* actualBase = Named(name).GetBase();
        EXPECT_STREQ(actualBase ? actualBase->GetName() : "", base ? base : interface);
    }
}

TEST(Registration, EveryNamedClassHasItsExportedFactory) {
    for (const char* name : kNameRows) {
        SCOPED_TRACE(name);
        // The creator is asked for before the symbol is looked up, because this query is what
        // loads the module of the headset classes. In the opposite order their factories might not
        // be in the process yet.
        const ZYRDictionary::Creator creator = ZYRDictionary::FindCreator(name);
        // Without this check a class that had neither a creator nor an exported factory would
        // compare null with null below and pass.
        EXPECT_NE(creator, nullptr);
        // For ZYRHumanCreationCmd this gives fctCreateZYRHumanCreationCmd.
        const std::string factory = std::string("fctCreate") + name;
        // RTLD_DEFAULT searches the libraries whose symbols are globally visible, so the factory
        // must be exported under its plain C name. The dictionary has to hold that very function,
        // not another one that makes the same class.
        EXPECT_EQ(reinterpret_cast<void*>(creator), dlsym(RTLD_DEFAULT, factory.c_str())) << factory;
    }
}

TEST(Registration, ComponentsMadeUnderTheirOwnNames) {
    for (const auto& [name, made] : kFunctionRows) {
        SCOPED_TRACE(name);
        // The name asked for and the class received may differ: ZYRGenericUI, for instance, gives
        // an object of ZYRGenericUI_ZYRIGenericUI.
        const Ref<ZYRBaseUnknown> object = ZYRDictionary::Instantiate(name);
        // A component that could not be made reads as an empty string, so it fails with its name
        // in the trace and the remaining rows are still checked.
        EXPECT_STREQ(object ? object->IsA() : "", made);
    }
}

TEST(Registration, TheLibrarysOwnInterfaceIsKnownByItsIdentifier) {
    const ZYRMetaClass* interface = ZYRDictionary::FindInterface("{612E8AFC-963F-43F2-B0DB-4009E5AB3E01}");
    ASSERT_NE(interface, nullptr);
    EXPECT_STREQ(interface->GetName(), "ZYRIHumanFormixGeneralPageEdtFactory");
    // The case of the hexadecimal digits makes no difference and leads to the same meta class
    // object.
    EXPECT_EQ(ZYRDictionary::FindInterface("{612e8afc-963f-43f2-b0db-4009e5ab3e01}"), interface);
    // Only the last digit differs from the registered identifier, so the whole text has to count
    // and an unknown identifier gives null.
    EXPECT_EQ(ZYRDictionary::FindInterface("{612E8AFC-963F-43F2-B0DB-4009E5AB3E02}"), nullptr);
    // And it is the interface that the editor managers get from the factory.
    const ZYRDictionary::Implementation* factory = ZYRDictionary::FindExtension(Named("ZYREditorManager2"), *interface);
    // The pointer is used on the next line, so the test has to stop here when there is no
    // extension.
    ASSERT_NE(factory, nullptr);
    EXPECT_STREQ(factory->metaClass->GetName(), "ZYRHumanFormixGeneralPageEdtFactory");
}

/// The switches that the library keeps from the environment as it loads: changing the variable later changes nothing.
TEST(Registration, TheSwitchesAreReadAsTheLibraryLoads) {
    const char* const switches[] = {
        "HanFixed3DSizeManipulators",
        "HanIsoHumanClothes",
        "ISOHUMAN_MORPH_SECTION",
        "FAST_LAUNCH",
        "ENABLE_MVQ_TEXTURE_IMPORT_EXPORT",
        "HUMAN_VR_INCARNATION_QK09_PLANB",
        "HUMAN_CHECKER_BOX_DEBUG",
        "USE_VRROOM_FRONT",
        "PROTO_INIT_OPTION",
        "GRAB_DEV_PICK_CONTACT",
        "PROTO_INCARNATION_TELEPORT",
        "VR_SHOW_CONTROLLERS",
    };
    const std::lock_guard guard(Reads().lock);
    // While loading was still under way the set would be incomplete, and a variable read later on
    // would be counted as read at load.
    ASSERT_FALSE(Reads().loading);
    for (const char* name : switches) EXPECT_TRUE(Reads().atLoad.contains(name)) << name;
    // Read at each use instead.
    EXPECT_FALSE(Reads().atLoad.contains("HumanActorCrashUnfix"));
}

/// The edition panel's sections by the numbers that preferences and header arguments store: each names its class and
/// its button, and the class has registered itself. 3 names none of its own and shows the identity.
TEST(Registration, EveryEditionSectionIsRegisteredUnderItsNumber) {
    // The names are compared as text with what the registered section holds, so a renamed class or
    // button has to be changed here too.
    struct Row {
        int number;
        const char* className;
        const char* buttonName;
    };
    const Row rows[] = {
        {1, "ZYRHumanIdentitySectionCtl", "IdentitySectionBtn"},
        {2, "ZYRHumanCombineSectionCtl", "CombineSectionBtn"},
        {3, "ZYRHumanIdentitySectionCtl", "IdentitySectionBtn"},
        {4, "ZYRHumanMakeupSectionCtl", "MakeupSectionBtn"},
        {5, "ZYRHumanPosingSectionCtl", "PostureSectionBtn"},
        {6, "ZYRHumanIsoHumanSectionCtl", "IsoHumanSectionBtn"},
    };
    for (const auto& [number, className, buttonName] : rows) {
        SCOPED_TRACE(number);
        // The stored number is first turned into the section's enumerator and then looked up. For
        // 3 the lookup succeeds although no section is registered under that number, and it yields
        // the same names as for 1.
        const HanEditionSection* section = HanEditionSection::Find(ToEditSection(number));
        ASSERT_NE(section, nullptr);
        EXPECT_STREQ(section->className, className);
        EXPECT_STREQ(section->buttonName, buttonName);
        // The entry must also carry a function that makes the section, since the names alone could
        // not open it.
        EXPECT_NE(section->create, nullptr);
    }
    // Zero stands for no section and has no row in the table.
    EXPECT_EQ(ToEditSection(0), EEditSection::eNone);
    // Six numbers lead to five registered sections, because 3 shares the entry of 1. A section
    // added to the library therefore needs a row here as well.
    EXPECT_EQ(HanEditionSection::All().size(), std::size(rows) - 1);
}

/// Every header of the sets that a workbench shows, whose command is here, has a title, and its icon, when it names
/// one, is shipped.
TEST(Registration, EveryHeaderOfTheWorkbenchesHasItsTitleAndIcon) {
    const auto factory = ZYRInstantiateComponent<ZYRIAfrCommandHeaderFactory>("ZYRHanHdrFactory");
    ASSERT_NE(factory, nullptr);
    // Each call adds the headers of one set to the list shared by the whole process, which the
    // loop below walks. The sets have to be created first, or there would be nothing to check.
    for (const char* set : {"ZYRHanCmdHdr", "ZYRHanCmdHdrWorkbench", "ZYRHanCmdHdrAnimation"}) {
        EXPECT_EQ(factory->CreateCommandHeader(set), S_OK) << set;
    }
    // An unknown set name is reported as a failure.
    EXPECT_EQ(factory->CreateCommandHeader("ZYRHanCmdHdrNone"), E_FAIL);

    // This is the default handed to the catalogue for a title that it does not have. A control
    // character is no plausible title, so a missing entry cannot be mistaken for a real one, nor
    // for an empty one.
    constexpr std::string_view kAbsent = "\x01";
    int checked = 0;
    for (const Ref<ZYRCommandHeader>& header : ZYRCommandHeader::GetHeaderList()) {
        const std::string& name = header->GetName();
        // The plain half of a toggle is started by its check header, and shows nowhere.
        const bool halfOfToggle = name.ends_with("Hdr") && ZYRCommandHeader::GetHeaderFromList(
                                                               name.substr(0, name.size() - 3) + "ChkHdr") != nullptr;
        // Headers whose command is not installed are passed over, and they do not count towards
        // the number checked.
        if (!header->IsInstalled() || halfOfToggle) continue;
        SCOPED_TRACE(name);
        ++checked;
        std::vector<std::string> catalogues;
        // A header may name several resource files, one for each level from 0 upwards. The first
        // empty name ends the list.
        for (int level = 0; !header->GetResourceFile(level).empty(); ++level) {
            catalogues.push_back(header->GetResourceFile(level));
        }
        // The shared catalogue goes last, so that the icon search below prefers the header's own
        // files.
        catalogues.push_back("ZYRVivoExpHumanUIHelpForCommands");
        // It is enough that one of the catalogues holds the title.
        EXPECT_TRUE(std::ranges::any_of(catalogues, [&](const std::string& catalogue) {
            return ZYRMsgCatalog::BuildMessage(catalogue, name + ".Title", {}, kAbsent) != kAbsent;
        }));
        for (const std::string& catalogue : catalogues) {
            // The first catalogue that names an icon decides, and the break keeps a later one from
            // being checked as well. A header for which no catalogue names an icon passes.
            if (const auto icon = ZYRRscCatalog::BuildResource(catalogue, name + ".Icon")) {
                // An empty path means that no image was found under the icon's name.
                EXPECT_FALSE(ZYRGetImagePathName(*icon).empty()) << *icon;
                break;
            }
        }
    }
    // This guards against passing with nothing tested: if the sets came out empty, or the
    // conditions above skipped nearly every header, the loop would report no failure at all.
    EXPECT_GT(checked, 10);
    // The list outlives this test, so it is emptied to keep these headers from showing up in later
    // ones.
    ZYRCommandHeader::ClearHeaderList();
}

}  // namespace
