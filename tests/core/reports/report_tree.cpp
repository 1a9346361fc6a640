/*
 * Builds a scratch data tree for the report tests, along with helpers that write report rows and
 * report file text. The constructor writes the reference files under DATA/GENSETS and three metric
 * parts lists, then points the current support at the folder. Afterwards, setSortOrder can rewrite
 * the sort order, and writeReport puts report files under reports/. context() hands the folder
 * path, support, references and recording interface to a ReportContext, so contexts taken after a
 * change to the tree's support reflect that change.
 */
#include "report_tree.h"

namespace korvath::testing {

ReportRow reportRow(std::string number, std::string note, std::string l, std::string h) {
  // L1 and L2 are always "0", and the last member is left value-initialised.
  return {std::move(number), std::move(l), std::move(h), "0", "0", std::move(note), {}};
}

std::string reportFileOf(const std::vector<ReportRow>& rows) {
  std::string out = "SUPPORT NUMBER,L=,H=,L1=,L2=,CUSTOM NOTE\r\n";
  // Only the note is quoted, so a comma in a note stays within one value; the other fields are
  // written as given, empty ones included.
  for (const ReportRow& r : rows)
    out += r.supportNumber + "," + r.lengthL + "," + r.lengthH + "," + r.lengthL1 + "," + r.lengthL2 + ",\"" +
           r.customNote + "\"\r\n";
  return out;
}

ReportTree::ReportTree() {
  const std::string titles = "ITEM,ID,SIZE,DESCRIPTION,STANDARD,QTY,UNITS,ALLOWANCE\r\n";
  // PS-01 appears twice here, under two names.
  folder.write("DATA/GENSETS/SupportListShort.csv",
               "\"PS-01\",\"GUIDE\"\r\n\"PS-02\",\"SHOE\"\r\n\"PS-03\",\"STOP\"\r\n\"PS-01\",\"PIPE GUIDE\"\r\n");
  folder.write("DATA/GENSETS/SupportList.csv",
               "\"PS-01-01-A\",\"PIPE GUIDE 2 INCH\"\r\n\"PS-02-01-A\",\"SHOE 4 INCH\"\r\n"
               "\"PS-03-01-A\",\"LINE STOP 6 INCH\"\r\n\"PS-01-01-B\",\"PIPE GUIDE 2 INCH WIDE\"\r\n");
  folder.write("DATA/GENSETS/DRAWING_NO.txt", "\"41\"\r\n");
  // Only drawings A, B and C have folders; PS-04-01-A and PS-01-01-B have none.
  folder.write("DATA/GENSETS/PathFinder.txt",
               "\"PS-01-01-A\",\"PS-01-01\"\r\n\"PS-02-01-A\",\"PS-02-01\"\r\n\"PS-03-01-A\",\"PS-03-01\"\r\n");
  // ZZ99, used by B's parts list, has no entry here.
  folder.write("DATA/GENSETS/MasterMaterialsIndex.csv",
               "\"ST01\",\"SECTION\",\"LENGTH\",\"S275JR\"\r\n\"BT01\",\"BOLT\",\"NUMBER\",\"GRADE 8.8\"\r\n"
               "\"PL01\",\"PLATE\",\"NUMBER\",\"S355J2\"\r\n");
  folder.write("DATA/GENSETS/Equivalents.csv",
               "\"152x152x23 UC\",\"HEA 160\",\"W6x15\"\r\n\"254x254 UC\",\"HEB 260\",\"HP10x42\"\r\n"
               "\"100x50 PFC\",\"UPN 100\",\"MC4x13.8\"\r\n\"50x50x6 L\",\"L 50x50x6\",\"L2x2x1/4\"\r\n");
  folder.write("DATA/GENSETS/ReportPath.txt", "\"default\"\r\n");
  // PS-04-01-A stays out of this order.
  setSortOrder({kA, kB, kC});
  // A: 4 bolts and 1.5 m of section; B: a plate and a section of no index entry; C: a member cut to length.
  folder.write("DATA/DATA_Metric/PS-01/PS-01-01/PS-01-01-A-PartsList.csv",
               titles + "1,ST01,152x152x23 UC,BEAM,X,1.5,MTRS,0\r\n2,BT01,M16,BOLT,X,4,NUMBER,0\r\n");
  folder.write("DATA/DATA_Metric/PS-02/PS-02-01/PS-02-01-A-PartsList.csv",
               titles + "1,PL01,10 THK,PLATE,X,1,NUMBER,0\r\n2,ZZ99,?,UNLISTED,X,1,NUMBER,0\r\n");
  // The quantity is VAR with an allowance of 200, rather than a fixed length.
  folder.write("DATA/DATA_Metric/PS-03/PS-03-01/PS-03-01-A-PartsList.csv",
               titles + "1,ST01,152x152x23 UC,BEAM,X,VAR,MTRS,200\r\n");
  support.baseFolder = folder.path();
}

void ReportTree::setSortOrder(const std::vector<std::string>& numbers) const {
  std::string out;
  for (const std::string& number : numbers) out += "\"" + number + "\"\r\n";
  // Replaces the whole file, one quoted number per CRLF line; this is callable on a const tree
  // because only the folder's files change.
  folder.write("DATA/GENSETS/SortOrderFile.txt", out);
}

std::string ReportTree::writeReport(const std::string& name, const std::string& content) const {
  return folder.write("reports/" + name, content).string();
}

ReportContext ReportTree::context() {
  // The help address is the one the broken-report test expects to find in its message.
  return ReportContext{folder.path(), support, references, ui, "help@example.com", NumberFormat{}};
}

}  // namespace korvath::testing
