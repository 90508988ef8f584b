/*
 * Covers the core services that take in outside data: text and number parsing, XML, files, message
 * catalogues and settings. Malformed input is expected to give an empty result or an error, not a
 * partial value, except in the line-based files, where bad lines are skipped. File tests work in
 * scratch folders. The Settings fixture builds an admin folder and a user folder of its own for
 * each test, and a save followed by a reload stands for a restart.
 */
#include <gtest/gtest.h>

#include <clocale>

#include <sys/stat.h>

#include "core/Catalogues.h"
#include "core/Files.h"
#include "core/Settings.h"
#include "core/Text.h"
#include "core/Xml.h"
#include "core/private/KeyValueFile.h"
#include "support/TestEnvironment.h"

namespace {

using Views = std::vector<std::string_view>;
using Names = std::vector<std::string>;

TEST(Text, SplitsWithOrWithoutEmptyPieces) {
    EXPECT_EQ(splitAtAnyChar(",a;;b,", ",;"), (Views{"a", "b"}));
    // The five pieces are the ones before the first comma, between the separators and after the
    // last comma; by default the three empty ones are left out.
    EXPECT_EQ(splitAtAnyChar(",a;;b,", ",;", true), (Views{"", "a", "", "b", ""}));
    // The byte order mark is dropped, and both kinds of line end are accepted. The blank line in
    // the middle counts, but the final line end does not open another line.
    EXPECT_EQ(SplitLines("\xEF\xBB\xBFone\r\n\ntwo\n"), (Views{"one", "", "two"}));
    EXPECT_EQ(SplitLines(""), Views{});
}

TEST(Text, ParsesWholeFiniteNumbersOnly) {
    // Blanks around the number and a leading plus are accepted.
    EXPECT_EQ(ParseDouble(" +1.5e2\t"), 150.0);
    // A comma is no decimal point here, and 1e999 is refused because it overflows a double.
    for (const char* text : {"", "1,5", "1.5x", "nan", "inf", "1e999", "+-1"}) EXPECT_FALSE(ParseDouble(text)) << text;
    // The second value is one more than a 32-bit int can hold.
    for (const char* text : {"1.0", "2147483648"}) EXPECT_FALSE(ParseInt(text)) << text;

    std::string_view fields = " -12,x";
    // Takes the number off the front of the view, leaving ",x". The second call finds no number
    // there, returns nothing and leaves the view unmoved.
    EXPECT_EQ(ConsumeInt(fields), -12);
    EXPECT_FALSE(ConsumeInt(fields));
    EXPECT_EQ(fields, ",x");
}

TEST(Text, NumbersIgnoreTheUsersLocale) {
    // German writes the decimal point as a comma, which would show in the results below. Where the
    // locale is missing the call changes nothing and the checks run under the former one.
    std::setlocale(LC_ALL, "de_DE.UTF-8");  // Where it is installed.
    EXPECT_EQ(FormatText("%.1f %s", 2.5, "mm"), "2.5 mm");
    // Rounds to zero, and the minus sign must go with it.
    EXPECT_EQ(FormatFixed(-0.004, 2), "0.00");
    // Formatted as a float; widened to double first, the value would show digits such as
    // 0.100000001.
    EXPECT_EQ(FormatNumber(0.1f), "0.1");
    // The text must carry enough digits to read back as the very same double.
    EXPECT_EQ(ParseDouble(FormatNumber(1.0 / 3)), 1.0 / 3);
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_ALL, "C");
}

/// The document's events as a text, ending in "." or, after an error, in "!".
std::string EventsOf(std::string_view document) {
    XmlPullParser parser(document);
    std::string events;
    // Ends at the end of the document or at the first error, so the parser must reach one of them
    // on any input.
    for (;;) {
        switch (parser.Next()) {
            case XmlPullParser::Event::StartElement:
                events += parser.Name() + "(";
                for (const auto& [name, value] : parser.Attributes()) events += name + "=" + value + " ";
                break;
            case XmlPullParser::Event::EndElement:
                events += ")";
                break;
            case XmlPullParser::Event::EndDocument:
                return events + ".";
            case XmlPullParser::Event::Error:
                return events + "!";
        }
    }
}

TEST(Xml, ReportsElementsWithAttributesInDocumentOrder) {
    // Text and comments leave no trace in the events, the entity arrives decoded, and the
    // self-closing element reports both a start and an end.
    EXPECT_EQ(EventsOf("<a z='1' b='&lt;é'>text<!-- c --><b/></a>"), "a(z=1 b=<é b()).");
}

TEST(Xml, BadDocumentsEndInAnError) {
    std::string deep;
    // Well formed, but nested a thousand deep: the parser has to refuse it for its depth alone.
    for (int i = 0; i < 1000; ++i) deep = "<a>" + deep + "</a>";
    for (const std::string& document : Names{"", "<a><b>", "<a></b>", "\x01\xff", deep}) {
        // Cuts the document short so that a failure does not print the deep one in full.
        EXPECT_TRUE(EventsOf(document).ends_with('!')) << document.substr(0, 20);
    }
}

TEST(Files, ReadsAreBoundedAndWritesAreWholeOrNothing) {
    const std::string path = ScratchPath("é file.bin");
    // The length is given because the zero byte would otherwise end the text after "a". The line
    // end checks that bytes are stored unconverted.
    const std::string bytes("a\0b\r\n", 5);
    ASSERT_TRUE(WriteEntireFile(path, bytes));
    EXPECT_EQ(ReadEntireFile(path), bytes);
    // Five bytes against a limit of four: the read is refused, not cut short.
    EXPECT_FALSE(ReadEntireFile(path, 4));
    EXPECT_FALSE(ReadEntireFile(ScratchPath("")));
    // This device never comes to an end, so an unbounded read would not return.
    EXPECT_FALSE(ReadEntireFile("/dev/zero"));

    EXPECT_FALSE(WriteEntireFile(ScratchPath("no folder/file"), bytes));
    // A copy without a source must leave the existing target as it was, which the last line
    // checks.
    EXPECT_FALSE(ZYRFCopy(ScratchPath("missing"), path));
    EXPECT_EQ(ReadEntireFile(path), bytes);
}

TEST(Files, OnlyRegularFilesAreOpenedAndOthersAreRefusedAtOnceWithTheReason) {
    const std::string pipe = ScratchPath("pipe.calib"), folder = ScratchPath("folder.calib");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    ASSERT_TRUE(ZYRCreateDirectory(folder));
    for (const std::string& path : {pipe, folder, std::string("/dev/zero")}) {
        // A pipe without a writer would hold a reader, and one without a reader a writer, for ever.
        std::string error;
        EXPECT_FALSE(ZYRFOpen(path, ZYRFMode::Read, &error)) << path;
        EXPECT_NE(error.find(path + " is not a file"), std::string::npos) << error;
        EXPECT_FALSE(ReadEntireFile(path, kMaxTextFileSize, &error)) << path;
        // Cleared so that the message tested next can come from nowhere but the write.
        error.clear();
        EXPECT_FALSE(WriteEntireFile(path, "bytes", &error)) << path;
        EXPECT_NE(error.find("is not a file"), std::string::npos) << error;
    }
    EXPECT_TRUE(IsDirectory(folder)) << "nothing replaced the folder";

    std::string error;
    EXPECT_FALSE(ZYRFOpen(ScratchPath("missing"), ZYRFMode::Read, &error));
    EXPECT_NE(error.find("does not exist"), std::string::npos) << error;

    const std::string path = ScratchPath("whole.bin");
    // What is written stays out of sight under the final name until ZYRFClose, so a reader never
    // meets half a file.
    ZYRFileHandle written = ZYRFOpen(path, ZYRFMode::Write);
    ASSERT_TRUE(written && ZYRFWrite(*written, "0123456789"));
    EXPECT_FALSE(ZYRFileAccess(path)) << "nothing shows before the file is closed";
    ASSERT_TRUE(ZYRFClose(std::move(written)));
    ZYRFileHandle read = ZYRFOpen(path, ZYRFMode::Read);
    ASSERT_TRUE(read);
    EXPECT_EQ(ZYRFSize(*read), 10u);
    char start[4] = {};
    EXPECT_EQ(ZYRFRead(*read, start, 4), 4u);
    EXPECT_EQ(std::string(start, 4), "0123");
}

TEST(Files, ListsAndFindsFiles) {
    const std::string folder = ScratchPath("poses");
    // A folder whose name ends in the searched extension: it must not be listed as a file, though
    // the recursive search goes into it.
    ASSERT_TRUE(ZYRCreateDirectory(folder + "/sub.qdp"));
    for (const char* name : {"b.QDP", "a.qdp", "c.txt", "sub.qdp/d.qdp"}) WriteScratchFile(JoinPath("poses", name), "");

    // The extension matches regardless of case, and the names come back sorted although b was
    // written first.
    EXPECT_EQ(ListFileNames(folder, ".qdp"), (Names{"a.qdp", "b.QDP"}));
    EXPECT_EQ(listFilesInDirectory(folder, true, ".qdp").back(), folder + "/sub.qdp/d.qdp");
    EXPECT_EQ(ListFileNames(folder + "/missing"), Names{});

    // The variable holds several folders, searched in turn; the first does not exist and is passed
    // over.
    setenv("ZYRGraphicPath", ("/nowhere:" + folder).c_str(), 1);
    // The trailing slash of the request is kept in the result.
    EXPECT_EQ(ZYRFindPath("sub.qdp/", ZYRGraphicPath), folder + "/sub.qdp/");
    // The folder above has no such entry, so the search goes on to the program's own resources.
    EXPECT_EQ(ZYRFindPath("messages", ZYRGraphicPath), ResourcePath("messages"));
    EXPECT_FALSE(ZYRFindPath("a.qdp", ZYRInstallPath));
    unsetenv("ZYRGraphicPath");
}

TEST(Files, TemporaryFilesStayApartAndInsideTheirFolder) {
    std::string first;
    {
        TemporaryFolder folder;
        // Just the last part of the requested name is used, so the climbing "../.." cannot lead
        // out of the folder.
        first = folder.CreateFile("../../skin.png").value();
        EXPECT_TRUE(first.starts_with(folder.Path()) && first.find("..") == std::string::npos);
        EXPECT_EQ(ZYRFilePath(first).basename, "skin.png");
        // However the backslashes are read, this file must not land on the path of the first.
        EXPECT_NE(folder.CreateFile("C:\\textures\\skin.png").value(), first);
        // What remains after the last slash is no file name, so nothing is created.
        EXPECT_FALSE(folder.CreateFile("a/.."));
    }
    // The folder takes its files with it at the end of the scope.
    EXPECT_FALSE(ZYRFileAccess(first));
}

TEST(Catalogues, ReadQuotesEscapesAndSkipRubbish) {
    const std::string path =
        WriteScratchFile("a.nls", "# a = comment\nrubbish\n a = x = y \r\nb = \" %\"\nc = 1\\n2\\\\n\n[s]\nd = 4");
    EXPECT_EQ(ReadKeyValueFile(path), (KeyValues{{"a", "x = y"}, {"b", " %"}, {"c", "1\n2\\n"}}));
    EXPECT_EQ(ReadKeyValueFile(path, "s"), (KeyValues{{"d", "4"}}));
}

TEST(Catalogues, OnlyAMissingTextWithoutDefaultIsReported) {
    constexpr const char* catalogue = "ZYRHumanPosingSectionCtl";
    EXPECT_EQ(ZYRMsgCatalog::BuildMessage(catalogue, "MirrorBtn.Label", {}, "default"), "Mirror");
    // The default serves as the pattern. An argument that itself reads "{2}" is not expanded
    // again, and a number without an argument or a lone brace stays as written.
    EXPECT_EQ(ZYRMsgCatalog::BuildMessage(catalogue, "None", {"{2}", "b"}, "{2} {1} {3} {"), "b {2} {3} {");
    EXPECT_TRUE(ZYRRscCatalog::BuildResource(catalogue, "VIDAction.Apply.Icon"));
    EXPECT_FALSE(ZYRRscCatalog::BuildResource(catalogue, "None"));

    const ExpectedDiagnostics diagnostics;
    EXPECT_EQ(ZYRMsgCatalog::BuildMessage(catalogue, "None"), "");
    EXPECT_TRUE(diagnostics.Mention("None"));
}

// Gives each test a repository backed by an admin file, whose values act as defaults and whose
// Locked section protects Unit, and by a user file that does not exist until something is saved or
// written.
class Settings : public testing::Test {
protected:
    Settings() {
        setenv("XDG_CONFIG_HOME", JoinPath(_folder.Path(), "user").c_str(), 1);
        setenv("XDG_CONFIG_DIRS", JoinPath(_folder.Path(), "admin").c_str(), 1);
        Write("admin/manikin/Test.ini", "Banner=1\nMode=A\n[Locked]\nUnit=mm\n");
        // Repositories outlive a single test, so they are reloaded once the variables and the
        // admin file are in place.
        ReloadAllRepositories();
        settings = ZYRSysSettingRepository::GetRepository("Test");
    }
    ~Settings() override {
        unsetenv("XDG_CONFIG_DIRS");
        // Runs before the temporary folder is deleted, since members are destroyed after this
        // body.
        UseScratchSettings();
    }

    // Returns void because ASSERT_TRUE needs that; a failure leaves this helper but does not stop
    // its caller.
    void Write(std::string_view name, std::string_view content) const {
        const std::string path = JoinPath(_folder.Path(), name);
        ASSERT_TRUE(ZYRCreateDirectory(ZYRFilePath(path).directory) && WriteEntireFile(path, content));
    }

    ZYRSysSettingRepository* settings;

private:
    TemporaryFolder _folder;
};

TEST_F(Settings, OnlySavedValuesSurviveARestart) {
    ZYRSysPreferenceRepository* preferences = ZYRSysPreferenceRepository::GetPreferenceRepository("Test");
    settings->WriteAttr("Mode", "B, é");
    preferences->WritePreference("Zoom", 0.1);
    preferences->WritePreference("Count", 1000000);
    SaveAllRepositories();
    // Written after the save, so the reload loses it and the admin's 1 comes back.
    settings->WriteAttr("Banner", 0);

    ReloadAllRepositories();
    EXPECT_EQ(settings->ReadAttr<std::string>("Mode"), "B, é");
    EXPECT_EQ(settings->ReadAttr<int>("Banner"), 1);
    EXPECT_EQ(preferences->ReadPreference<double>("Zoom"), 0.1);
    EXPECT_EQ(preferences->ReadPreference<int>("Count"), 1000000);
    // A stored 0.1 is not cut down to an int: the read gives nothing.
    EXPECT_FALSE(preferences->ReadPreference<int>("Zoom"));
    // A repository name may not lead to another folder.
    EXPECT_FALSE(ZYRSysSettingRepository::GetRepository("../Test"));
}

TEST_F(Settings, ArraysOfDoublesKeepEveryBitAndARemovalLastsAcrossARestart) {
    const std::vector<double> values = {1750.0, 95.1234567890123, -1.0, 0.1, 1e-300};
    settings->WriteAttr("Lengths", values);
    settings->WriteAttr("Broken", "1750 x 3");
    SaveAllRepositories();
    ReloadAllRepositories();
    EXPECT_EQ(settings->ReadAttr<std::vector<double>>("Lengths"), values);
    // One bad piece spoils the whole array; the numbers around it are not returned.
    EXPECT_FALSE(settings->ReadAttr<std::vector<double>>("Broken"));
    EXPECT_FALSE(settings->ReadAttr<std::vector<double>>("Mode"));

    EXPECT_EQ(settings->RemoveAttr("Lengths"), S_OK);
    // A locked value can no more be removed than written.
    EXPECT_EQ(settings->RemoveAttr("Unit"), E_FAIL);
    SaveAllRepositories();
    ReloadAllRepositories();
    EXPECT_FALSE(settings->ReadAttr<std::string>("Lengths"));
}

TEST_F(Settings, SubscribersHearOfRealChangesOnly) {
    std::vector<Names> heard;
    const Subscription updates =
        Subscribe(settings, settings->Repository_Modified(), [&](const ZYRCallbackEvent& event) {
            heard.push_back(Cast<ZYRSettingNotif>(event.notification)->changedNames);
        });
    settings->WriteAttr("Banner", 1);
    settings->WriteAttr("Mode", "B");
    settings->Commit();
    settings->WriteAttr("Banner", 0);
    settings->Rollback();
    EXPECT_TRUE(settings->GetInfo("Mode").modified);
    settings->ResetToAdminValues();
    // Banner was already 1, so the first write is silent, and so is the commit. Writing 0 and
    // rolling it back each count as a change to Banner. Mode was committed before the rollback and
    // stays modified until the reset reports it.
    EXPECT_EQ(heard, (std::vector<Names>{{"Mode"}, {"Banner"}, {"Banner"}, {"Mode"}}));
}

TEST_F(Settings, ALockHoldsAgainstWritesAndAgainstTheUsersFile) {
    // The user's file places Unit in another section than the admin's, and the lock must hold all
    // the same, while the unlocked Mode takes the user's value.
    Write("user/manikin/Test.ini", "[General]\nUnit=inch\nMode=C\n");
    settings->Reload();
    EXPECT_EQ(settings->WriteAttr("Unit", "foot"), E_FAIL);
    EXPECT_EQ(settings->ReadAttr<std::string>("Unit"), "mm");
    EXPECT_EQ(settings->ReadAttr<std::string>("Mode"), "C");
    EXPECT_TRUE(settings->GetInfo("Unit").locked);
}

TEST_F(Settings, APipeInPlaceOfTheUsersFileGivesTheDefaultsAndIsNotWrittenTo) {
    const std::string folder = JoinPath(std::getenv("XDG_CONFIG_HOME"), "manikin");
    ASSERT_TRUE(ZYRCreateDirectory(folder));
    ASSERT_EQ(mkfifo(JoinPath(folder, "Test.ini").c_str(), 0600), 0);
    settings->Reload();  // at once: no writer is waited for
    EXPECT_EQ(settings->ReadAttr<int>("Banner"), 1);
    settings->WriteAttr("Banner", 0);
    // The save must refuse the pipe instead of waiting for a reader.
    EXPECT_EQ(settings->SaveRepository(), E_FAIL);
    EXPECT_EQ(settings->ReadAttr<int>("Banner"), 0) << "the value is kept for the session";
}

TEST_F(Settings, ADamagedFileGivesTheDefaultsAndIsWrittenAgain) {
    // The user's Banner is unreadable bytes, so the admin's 1 stands. The save then replaces the
    // damaged file, and the reload proves that it can be read again.
    Write("user/manikin/Test.ini", "Banner=\xff\xfe\n[[[\x01\n\"\n");
    settings->Reload();
    EXPECT_EQ(settings->ReadAttr<int>("Banner"), 1);

    settings->WriteAttr("Banner", 0);
    EXPECT_EQ(settings->SaveRepository(), S_OK);
    settings->Reload();
    EXPECT_EQ(settings->ReadAttr<int>("Banner"), 0);
}

TEST_F(Settings, AnUnusableFolderFailsToSaveButKeepsTheValues) {
    // A plain file occupies the path that XDG_CONFIG_HOME names, so no folder can be made beneath
    // it.
    Write("user", "a file where the folder should be");
    settings->WriteAttr("Banner", 0);
    EXPECT_EQ(settings->SaveRepository(), E_FAIL);
    // The failed save does not cost the session its value.
    EXPECT_EQ(settings->ReadAttr<int>("Banner"), 0);
}

}  // namespace
