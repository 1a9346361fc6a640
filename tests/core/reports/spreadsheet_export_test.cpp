// Load to Excel: the three files (and the material list with masses) byte for byte, a locked or unwritable
// target, and how the spreadsheet program is started.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "report_tree.h"
#include "reports/spreadsheet_export.h"

namespace korvath::testing {
namespace {

// Records what would be started; finds the programs it is told are installed.
class RecordingStarter : public ProgramStarter {
 public:
  // Lookup succeeds only for names placed in programs and answers with a fixed /usr/bin path. With
  // programs empty every lookup gives an empty string, and the tests pair that with the desktop
  // fallback.
  std::string findProgram(const std::string& name) override {
    for (const std::string& installed : programs)
      if (installed == name) return "/usr/bin/" + name;
    return {};
  }
  // Every start request is recorded, including those made to fail, so tests can count attempts.
  // startWorks alone decides the reported outcome.
  bool startProgram(const std::string& program, const std::vector<std::string>& arguments) override {
    started.push_back({program, arguments});
    return startWorks;
  }
  bool openWithDesktop(const std::filesystem::path& file) override {
    desktop.push_back(file);
    return desktopWorks;
  }

  // Names that findProgram reports as installed. It is empty by default, so a fresh starter has no
  // spreadsheet program.
  std::vector<std::string> programs;
  bool startWorks = true;
  bool desktopWorks = true;
  // Each start request as a program path and an argument list, in call order.
  std::vector<std::pair<std::string, std::vector<std::string>>> started;
  std::vector<std::filesystem::path> desktop;
};

// Each test begins with a two-row drawing list on show. file is where LoadToExcel writes that list
// under the tree's base.
class SpreadsheetExportTest : public ::testing::Test {
 protected:
  SpreadsheetExportTest() {
    // The first title holds an inch mark, a comma and quoted words, which exercise the quoting
    // rules checked below.
    view.showDrawingList({{kA, "GUIDE 2\" NB, \"WIDE\""}, {kB, "SHOE"}});
    file = tree.base() / "DATA/GENSETS/ReportDrawingList.csv";
  }

  ReportTree tree;
  ReportView view;
  RecordingStarter starter;
  std::filesystem::path file;
};

TEST_F(SpreadsheetExportTest, EveryValueIsQuotedEveryRowEndsInCrLfAndInnerQuotesAreDoubled) {
  EXPECT_EQ(spreadsheetContent(view.reportKind(), view.pageTable()),
            "\"ITEM\",\"SUPPORT\",\"TITLE\"\r\n"
            "\"1\",\"PS-01-01-A\",\"GUIDE 2\"\" NB, \"\"WIDE\"\"\"\r\n"
            "\"2\",\"PS-02-01-A\",\"SHOE\"\r\n");
  ReportView summary;
  summary.showSummary({SummaryRow{kA, "500", "300", "0", "0", std::string(30, 'N'), "3", "GUIDE"}});
  // The file reorders the summary row: the short description moves right after the support, and
  // the note goes last, after QTY, whole at 30 characters.
  EXPECT_EQ(spreadsheetContent(summary.reportKind(), summary.pageTable()),
            "\"ITEM\",\"SUPPORT\",\"SHORT DESC\",\"L=\",\"H=\",\"L1=\",\"L2=\",\"QTY\",\"CUSTOM NOTE\"\r\n"
            "\"1\",\"PS-01-01-A\",\"GUIDE\",\"500\",\"300\",\"0\",\"0\",\"3\",\"" + std::string(30, 'N') + "\"\r\n");
  MaterialLine line;
  line.materialId = "ST01";
  line.size = "S";
  line.description = "D";
  line.materialGrade = "X";
  line.quantity = " 6.55";
  line.units = "FT";
  ReportView materials;
  materials.showMaterials({line}, TakeOff{});
  // The quantity's leading blank survives into its cell, because cells are written as the text
  // they hold.
  EXPECT_EQ(spreadsheetContent(materials.reportKind(), materials.pageTable()),
            "\"ITEM\",\"ID\",\"SIZE\",\"DESCRIPTION\",\"SPECIFICATION\",\"QTY\",\"UNITS\"\r\n"
            "\"1\",\"ST01\",\"S\",\"D\",\"X\",\" 6.55\",\"FT\"\r\n");
  // A kind with no export layout gives empty content, even with a table to hand.
  EXPECT_EQ(spreadsheetContent("Project", view.pageTable()), "");

  // The material list with its masses: the same columns and two more, blank where not known.
  TakeOff takeOff;
  takeOff.materials = {{4.47, 9.387}};
  ReportView masses;
  masses.showMaterials({line, line}, takeOff);
  EXPECT_EQ(spreadsheetContent(kMassListKind, masses.pageTable()),
            "\"ITEM\",\"ID\",\"SIZE\",\"DESCRIPTION\",\"SPECIFICATION\",\"QTY\",\"UNITS\",\"UNIT MASS\",\"MASS\"\r\n"
            "\"1\",\"ST01\",\"S\",\"D\",\"X\",\" 6.55\",\"FT\",\"4.47\",\"9.387\"\r\n"
            "\"2\",\"ST01\",\"S\",\"D\",\"X\",\" 6.55\",\"FT\",\"\",\"\"\r\n");
  // Under the material list's own kind the mass columns are left out, so one page table yields two
  // different files.
  EXPECT_EQ(spreadsheetContent(masses.reportKind(), masses.pageTable()).find("MASS"), std::string::npos);
}

TEST_F(SpreadsheetExportTest, TheMaterialListGoesOutWithItsMassesBesideIt) {
  MaterialLine line;
  line.materialId = "ST01";
  line.quantity = "2";
  line.units = "MTRS";
  TakeOff takeOff;
  takeOff.materials = {{23, 46}};
  ReportView materials;
  materials.showMaterials({line}, takeOff);
  // With the program installed, one call writes both the material list and the mass list from the
  // same view but starts the program only once.
  starter.programs = {"localc"};
  LoadToExcel(materials, tree.base(), starter, tree.ui);
  EXPECT_EQ(tree.gensets("ReportMaterialList.csv"), spreadsheetContent(materials.reportKind(), materials.pageTable()));
  EXPECT_EQ(tree.gensets("ReportMassList.csv"), spreadsheetContent(kMassListKind, materials.pageTable()));
  // The material list itself is what opens.
  ASSERT_EQ(starter.started.size(), 1u);
  EXPECT_EQ(starter.started[0].second,
            std::vector<std::string>{(tree.base() / "DATA/GENSETS/ReportMaterialList.csv").string()});
  EXPECT_TRUE(tree.ui.messages.empty());
}

TEST_F(SpreadsheetExportTest, WrittenFileIsOpenedInCalcWithThePathAsItsOwnArgument) {
  struct Case {
    std::vector<std::string> programs;
    std::string program;
    std::vector<std::string> leading;
  };
  // In the first case both names are installed and the first program is chosen, with the path as
  // its only argument. In the second only the suite is present, and --calc comes before the path.
  const std::string path = file.string();
  for (const Case& c : {Case{{"localc", "libreoffice"}, "/usr/bin/localc", {}},
                        Case{{"libreoffice"}, "/usr/bin/libreoffice", {"--calc"}}}) {
    starter.programs = c.programs;
    // The starter lives across cases, so its record is cleared to check each case's single start
    // on its own.
    starter.started.clear();
    LoadToExcel(view, tree.base(), starter, tree.ui);
    ASSERT_EQ(starter.started.size(), 1u);
    std::vector<std::string> arguments = c.leading;
    arguments.push_back(path);
    EXPECT_EQ(starter.started[0].first, c.program);
    EXPECT_EQ(starter.started[0].second, arguments);
  }
  EXPECT_TRUE(starter.desktop.empty());
  EXPECT_EQ(tree.gensets("ReportDrawingList.csv"), spreadsheetContent(view.reportKind(), view.pageTable()));
  EXPECT_TRUE(tree.ui.messages.empty());
}

TEST_F(SpreadsheetExportTest, WithoutCalcTheDesktopOpensTheFileAndFailureNamesIt) {
  // A fresh starter has no programs, so the written file goes straight to the desktop opener
  // without an error.
  LoadToExcel(view, tree.base(), starter, tree.ui);
  EXPECT_EQ(starter.desktop, std::vector<std::filesystem::path>{file});
  EXPECT_TRUE(tree.ui.messages.empty());

  starter.programs = {"localc"};
  starter.startWorks = false;
  starter.desktopWorks = false;
  // With both start and desktop failing, the one start attempt is recorded and a single message
  // names the file's path, so the user can open it by hand.
  LoadToExcel(view, tree.base(), starter, tree.ui);
  EXPECT_EQ(starter.started.size(), 1u);
  EXPECT_EQ(tree.ui.texts(),
            std::vector<std::string>{"No spreadsheet program could be started. The list is in the file " + file.string()});
}

TEST_F(SpreadsheetExportTest, LockedFileKeepsItsContentSaysSoAndIsOpenedAsItWas) {
  tree.folder.write("DATA/GENSETS/ReportDrawingList.csv", "OLD");
  // Making the existing file read-only makes the write fail. The old content stays, one alert is
  // shown, and the file is still handed to the desktop with its old content.
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  LoadToExcel(view, tree.base(), starter, tree.ui);
  EXPECT_EQ(tree.gensets("ReportDrawingList.csv"), "OLD");
  ASSERT_EQ(tree.ui.messages.size(), 1u);
  EXPECT_EQ(tree.ui.messages[0],
            (Message{"Cannot proceed, the file may already be open in Excel", "Alert", MessageIcon::Exclamation,
                     MessageButtons::Ok}));
  EXPECT_EQ(starter.desktop, std::vector<std::filesystem::path>{file});
}

TEST_F(SpreadsheetExportTest, AnyOtherWriteFaultShowsTheUnknownErrorText) {
  std::filesystem::create_directories(file);  // a folder stands where the file goes
  // A write failing for any reason other than a read-only file shows the unknown-error text and
  // opens nothing.
  LoadToExcel(view, tree.base(), starter, tree.ui);
  EXPECT_EQ(tree.ui.texts(),
            std::vector<std::string>{"Un-Known error. The temporary file path may be write protected. This path can be "
                                     "changed by altering TempFilePath.txt in the GENSETS folder"});
  EXPECT_TRUE(starter.desktop.empty());
}

TEST_F(SpreadsheetExportTest, ProjectListIsNotExported) {
  ReportView project;
  project.showProject({reportRow(kA)});
  // The project list has no spreadsheet layout, so nothing is written or opened.
  LoadToExcel(project, tree.base(), starter, tree.ui);
  EXPECT_TRUE(starter.desktop.empty());
  EXPECT_FALSE(std::filesystem::exists(tree.base() / "DATA/GENSETS/ReportSummaryFile.csv"));
}

TEST(SampleReport, LoadsAndItsThreeListsAreWritten) {
  // Output goes to a scratch folder, so the bundled sample tree is only read.
  ScratchFolder out;
  ReportTree tree;  // for the port and record; the data are the bundled sample's
  CurrentSupport support;
  support.baseFolder = sampleDataFolder().parent_path();
  ReferenceLists references;
  ReportContext context{support.baseFolder, support, references, tree.ui, "help@example.com", {}};
  const ReportListsWritten written = WriteReportLists(sampleDataFolder() / "GENSETS/Sample Report.csv", out.path(), context);
  ASSERT_TRUE(written.written);
  EXPECT_TRUE(written.problems.empty()) << problemText(written.problems.entries().front());
  EXPECT_TRUE(tree.ui.messages.empty()) << tree.ui.texts().front();
  const std::string summary = out.read("ReportSummaryFile.csv");
  const std::string materials = out.read("ReportMaterialList.csv");
  const std::string drawings = out.read("ReportDrawingList.csv");
  // rfind with position 0 returns 0 only when the text starts with the prefix.
  EXPECT_EQ(summary.rfind("\"ITEM\",\"SUPPORT\",\"SHORT DESC\"", 0), 0u);
  EXPECT_EQ(materials.rfind("\"ITEM\",\"ID\",\"SIZE\",\"DESCRIPTION\"", 0), 0u);
  EXPECT_EQ(drawings.rfind("\"ITEM\",\"SUPPORT\",\"TITLE\"\r\n\"1\",\"PS-01-03-A\",", 0), 0u);
  // Counts line feeds, so with CRLF endings the count is the number of rows, heading included.
  auto lines = [](const std::string& text) { return std::count(text.begin(), text.end(), '\n'); };
  // 45 report rows of which 4 repeat an earlier one: 41 distinct supports and the heading.
  EXPECT_EQ(lines(summary), 42);
  // The drawing list has one row per distinct support, the same 42 lines as the summary.
  EXPECT_EQ(lines(drawings), 42);
  EXPECT_GT(lines(materials), 5);
  // The fourth file: the material list line for line, with masses.
  const std::string masses = out.read("ReportMassList.csv");
  EXPECT_EQ(masses.rfind("\"ITEM\",\"ID\",\"SIZE\",\"DESCRIPTION\",\"SPECIFICATION\",\"QTY\",\"UNITS\",\"UNIT MASS\",\"MASS\"\r\n", 0), 0u);
  // The mass list carries one row for each material row.
  EXPECT_EQ(lines(masses), lines(materials));
  // Series description and note whole: the screen cuts them, the file does not.
  const std::string pads = "\"PS-09-19-A\",\"SHOE WITH GUIDE AND PTFE SLIDE PAD\",\"0\",\"0\",\"0\",\"0\",\"2\","
                           "\"LINE 12-HC-3001-C1A, HOT LINE ON SLIDE PAD\"\r\n";
  // On failure the whole summary is streamed, so the row that differs can be found.
  EXPECT_NE(summary.find(pads), std::string::npos) << summary;
}

}  // namespace
}  // namespace korvath::testing
