// Database rows of the steelwork supports: cantilevers, frames, trimmers,
// posts, relief valve brackets and vessel attachments. Maximum lengths are
// whole steps the filter box offers (H in 250s, L in 50s) and stay within
// 2500 mm, so that the inch tree's whole inches stay within 100.
#include <cmath>

#include "database_rows.h"
#include "engineering_tables.h"
#include "series_sizes.h"

namespace korvath::datagen {
namespace {

using V = SampleValue;

// One load class of a support: its main member, the bolt and thickness of its plate, and its safe
// load. Each row function picks one class by the band its standard falls in.
struct Grade {
  std::string member;  // main member
  std::string bolt;    // base or end plate bolts
  double plate;        // base or end plate thickness
  double swl;          // safe working load, kilograms
};

// Base plate sized round a member: 100 mm beyond its depth, bolted at the corners.
RowBuilder& basePlate(RowBuilder& row, const std::string& member, const std::string& bolt, double thickness) {
  // A and B round up to whole 10 mm. A depth of 152 gives A = ceil(25.2) × 10 = 260 and B =
  // ceil(20.2) × 10 = 210. The hole is the bolt diameter plus 2.
  const double depth = steelSection(member).depthMm;
  const double d = boltSize(bolt).diameterMm;
  return row.set("A", V::length(std::ceil((depth + 100) / 10) * 10))
      .set("B", V::length(std::ceil((depth + 50) / 10) * 10))
      .set("T", V::length(thickness))
      .set("BOLTS", bolts(4, bolt))
      .set("HOLE", V::length(d + 2));
}

// Fillet size steps with plate thickness, so the grades' 15, 20, 25 and 30 plates get welds of 8,
// 8, 10 and 10.
double weldFor(double plate) { return plate <= 12 ? 6 : plate <= 20 ? 8 : 10; }

// Safe load in kilograms at the tip of a channel cantilever: elastic modulus
// times an allowable bending stress of 165 N/mm2, over the length.
double tipLoad(const std::string& channel, double length) {
  // Any channel other than the two named takes 233 cm3.
  const double modulusCm3 = channel == "100x50x10 PFC" ? 37.3 : channel == "150x75x18 PFC" ? 116.0 : 233.0;
  // Modulus in cm3 times 1000 gives mm3, times 165 N/mm2 a moment in N·mm, and over the length in
  // mm a tip force in newtons.
  const double newtons = modulusCm3 * 1000 * 165 / length;
  // Newtons over 9.81 give kilograms, rounded to 10. For 100x50x10 PFC at 300: 37300 × 165 / 300 =
  // 20515 N, / 9.81 = 2091, so 2090.
  return std::round(newtons / 9.81 / 10) * 10;
}

}  // namespace

// Standard nn takes the nth length, so standards 1 to 10 are the valid range. Grade (nn − 1) / 2
// pairs standards on a grade: 1 and 2 on the first, 9 and 10 on the fifth.
SampleRow cantileverRow(int series, int standard) {
  static const double kLengths[] = {300, 450, 600, 750, 900, 1050, 1200, 1500, 1800, 2100};
  static const Grade kGrades[] = {
      {"152x152x23 UC", "M16", 15, 1500}, {"152x152x30 UC", "M16", 15, 1200}, {"203x203x46 UC", "M20", 20, 2000},
      {"203x203x60 UC", "M20", 20, 1600}, {"254x254x73 UC", "M24", 25, 2500}};
  // The braced series double the grade's safe load and add an angle brace. Its foot C sits at 60%
  // of the length, rounded to 10, so 1050 gives 630.
  const bool braced = series == 35 || series == 37;
  const Grade& grade = kGrades[(standard - 1) / 2];
  const double length = kLengths[standard - 1];
  RowBuilder row(series, standard);
  row.set("L MAX", V::maximum("L", length)).set("MEMBER", V::text(grade.member));
  basePlate(row, grade.member, grade.bolt, grade.plate)
      .set("W", V::length(weldFor(grade.plate)))
      .set("SWL", V::mass(braced ? grade.swl * 2 : grade.swl));
  if (braced) {
    // The brace angle steps up at standards 5 and 9.
    row.set("SECOND MEMBER", V::text(standard <= 4 ? "75x75x8 RSA" : standard <= 8 ? "90x90x8 RSA" : "100x100x10 RSA"))
        .set("C", V::length(std::round(length * 0.6 / 10) * 10));
  }
  return row.take();
}

SampleRow frameRow(int series, int standard) {
  // Light (01-02), medium (03-05) and heavy (06-09) frames.
  static const double kHeights[] = {1000, 1500, 1000, 1500, 2000, 1500, 2000, 2250, 2500};
  static const double kSpans[] = {1000, 1500, 1500, 2000, 2000, 2000, 2500, 2500, 2500};
  static const Grade kGrades[] = {{"152x152x23 UC", "M16", 15, 1000},
                                  {"203x203x46 UC", "M20", 20, 2500},
                                  {"254x254x73 UC", "M24", 25, 5000}};
  // The grade bands are standards 1 to 2, 3 to 5 and 6 to 9, and heights and spans are indexed by
  // the standard, so only 1 to 9 are valid.
  const Grade& grade = kGrades[standard <= 2 ? 0 : standard <= 5 ? 1 : 2];
  // In series 45 the heavy frames take a 203x203x54 UBP as their second member. Every frame of
  // that series also gets a P length by grade and a 25 mm grout layer.
  const bool civil = series == 45;
  RowBuilder row(series, standard);
  row.set("L MAX", V::maximum("L", kSpans[standard - 1]))
      .set("MEMBER", V::text(grade.member))
      .set("SECOND MEMBER", V::text(civil && standard >= 6 ? "203x203x54 UBP" : grade.member));
  basePlate(row, grade.member, grade.bolt, grade.plate)
      .set("W", V::length(weldFor(grade.plate)))
      .set("C", V::length(standard <= 2 ? 100 : 150))
      .set("SWL", V::mass(grade.swl))
      .set("H MAX", V::maximum("H", kHeights[standard - 1]));
  if (civil) row.set("P", V::length(standard <= 2 ? 450 : standard <= 5 ? 600 : 750)).set("GROUT", V::length(25));
  return row.take();
}

SampleRow trimmerRow(int series, int standard) {
  static const double kSpans[] = {600, 800, 1000, 1200, 1400, 1600, 1800, 2000, 2200, 2400, 2500, 2500};
  static const double kShortSpans[] = {1000, 1500, 2000, 2500, 2500};
  static const char* const kMembers[] = {"100x50x10 PFC", "125x65x15 PFC", "150x75x18 PFC",
                                         "180x75x20 PFC", "200x90x30 PFC", "230x90x32 PFC"};
  // Series 42 uses the five short spans and makes the grade equal to the standard, so standard 1
  // starts on the second channel.
  const double span = series == 42 ? kShortSpans[standard - 1] : kSpans[standard - 1];
  // Other series share each grade between two standards: (nn + 1) / 2 − 1 gives 0 for 1 and 2, and
  // 5 for 11 and 12.
  const int grade = series == 42 ? standard : (standard + 1) / 2 - 1;
  // Grades above 5 clamp to the last channel, which series 42 standard 5 reaches.
  const std::string member = kMembers[grade > 5 ? 5 : grade];
  const std::string bolt = grade < 3 ? "M16" : "M20";
  const std::string cleat = grade < 3 ? "75x75x8 RSA" : "90x90x8 RSA";
  // The cleat runs 70% of the channel depth, rounded up to 10 mm.
  const double cleatLength = std::ceil(steelSection(member).depthMm * 0.7 / 10) * 10;
  return RowBuilder(series, standard)
      .set("L MAX", V::maximum("L", span))
      .set("MEMBER", V::text(member))
      .set("CLEAT", V::text(cleat))
      .set("A", V::length(cleatLength))
      .set("BOLTS", bolts(2, bolt))
      .set("HOLE", V::length(boltSize(bolt).diameterMm + 2))
      .set("W", V::length(6))
      .set("SWL", V::mass(std::round(400.0 * (grade + 1) * 1000 / span / 10) * 10))
      .set("C", V::length(std::round((steelSection(cleat).depthMm / 2 + 5) / 5) * 5))
      .set("D", V::length(cleatLength / 2))
      .take();
}

SampleRow teePostRow(int series, int standard) {
  // LIGHT (01-02), MEDIUM (03-04), HEAVY (05-08), EXTRA HEAVY (09-12).
  static const double kHeights[] = {1000, 1500, 1500, 2000, 1500, 2000, 2250, 2500, 2000, 2250, 2500, 2500};
  struct TeeGrade {
    std::string post, arm, bolt;
    double plate, arm_length, swl;
  };
  static const TeeGrade kGrades[] = {{"152x152x23 UC", "100x50x10 PFC", "M16", 15, 300, 500},
                                     {"203x203x46 UC", "150x75x18 PFC", "M20", 20, 450, 1000},
                                     {"254x254x73 UC", "200x90x30 PFC", "M24", 25, 600, 2000},
                                     {"305x305x97 UC", "260x90x35 PFC", "M24", 30, 750, 3000}};
  // The grade bands are standards 1 to 2, 3 to 4, 5 to 8 and 9 to 12. Both arms get the same
  // maximum length, the grade's arm length.
  const TeeGrade& grade = kGrades[standard <= 2 ? 0 : standard <= 4 ? 1 : standard <= 8 ? 2 : 3];
  RowBuilder row(series, standard);
  row.set("H MAX", V::maximum("H", kHeights[standard - 1]))
      .set("POST", V::text(grade.post))
      .set("ARM", V::text(grade.arm));
  basePlate(row, grade.post, grade.bolt, grade.plate)
      .set("W", V::length(weldFor(grade.plate)))
      .set("SWL", V::mass(grade.swl))
      .set("L1 MAX", V::maximum("L1", grade.arm_length))
      .set("L2 MAX", V::maximum("L2", grade.arm_length));
  return row.take();
}

SampleRow columnRow(int series, int standard) {
  std::string post, bolt = "M16";
  double height = 0, plate = 15, swl = 1000;
  // Series 47 indexes six heights, so standards 1 to 6. Its U-bolt thread steps from M12 to M16 at
  // standard 4, as does its post.
  if (series == 47) {
    // U-bolt posts: a short channel post topped by a U-bolt.
    static const double kHeights[] = {500, 750, 1000, 1250, 1500, 2000};
    height = kHeights[standard - 1];
    post = standard <= 3 ? "100x50x10 PFC" : "150x75x18 PFC";
    swl = standard <= 3 ? 300 : 600;
  } else if (standard <= 7) {  // LIGHT
    // Light heights run from 500 at standard 1 to 2000 at standard 7, in 250 steps.
    height = 500 + 250.0 * (standard - 1);
    post = "152x152x23 UC";
  } else if (standard <= 19) {  // MEDIUM: two posts over six heights
    // (nn − 8) % 6 cycles six heights, 1000 to 2250. Standard 8 gives 1000 and 13 gives 2250, and
    // 14 restarts at 1000 on the second post.
    height = 1000 + 250.0 * ((standard - 8) % 6);
    post = standard <= 13 ? "152x152x30 UC" : "203x203x46 UC";
    bolt = "M20";
    plate = 20;
    swl = standard <= 13 ? 2000 : 3000;
  } else {  // HEAVY: three posts over six heights
    // Standards 20 to 25, 26 to 31 and 32 to 37 each run the heights 1250 to 2500. Any later
    // standard keeps the third post and wraps its height.
    height = 1250 + 250.0 * ((standard - 20) % 6);
    post = standard <= 25 ? "203x203x60 UC" : standard <= 31 ? "254x254x73 UC" : "254x254x89 UC";
    bolt = "M24";
    plate = 25;
    swl = standard <= 25 ? 4000 : standard <= 31 ? 5500 : 7000;
  }
  const double depth = steelSection(post).depthMm;
  // The cap is a square of the post depth plus 50, rounded up to 10 mm.
  const double cap = std::ceil((depth + 50) / 10) * 10;
  RowBuilder row(series, standard);
  row.set("H MAX", V::maximum("H", height)).set("POST", V::text(post)).set("CAP", V::size(cap, cap));
  basePlate(row, post, bolt, plate).set("W", V::length(weldFor(plate))).set("SWL", V::mass(swl));
  if (series == 47) row.set("U-BOLT", thread(standard <= 3 ? "M12" : "M16"));
  return row.take();
}

SampleRow reliefValveRow(int series, int standard) {
  const auto [inlet, outlet] = reliefValveSizes(standard);
  const PipeSize& pipe = pipeSize(outlet);
  const double nps = pipe.inches;
  // Projection, angle and rod all step at outlet sizes of 3 and 6 inches.
  const double projection = nps <= 3 ? 300 : nps <= 6 ? 450 : 600;
  const std::string angle = nps <= 3 ? "75x75x8 RSA" : nps <= 6 ? "90x90x8 RSA" : "100x100x10 RSA";
  const std::string rod = nps <= 3 ? "M12" : nps <= 6 ? "M16" : "M20";
  // Series 50 lengthens the member by 1.414, so a 450 projection gives 636.3. This length is used
  // only in the mass.
  const double length = series == 50 ? projection * 1.414 : projection;
  return RowBuilder(series, standard)
      .set("INLET", V::nominalBore(inlet))
      .set("OUTLET", V::nominalBore(outlet))
      .set("A", V::length(projection))
      .set("B", V::length(std::round(pipe.odMm / 2 + 150)))
      .set("SECTION", V::text(angle))
      .set("T", V::length(10))
      .set("U-BOLT", thread(rod))
      .set("W", V::length(6))
      .set("C", V::length(nps <= 3 ? 200 : 300))
      .set("OD", outsideDiameter(outlet))
      .set("WEIGHT", V::mass(steelSection(angle).kgPerMetre * length / 1000 + plateMass(200, 150, 10)))
      .set("NB", V::text(outlet))
      .take();
}

SampleRow vesselCantileverRow(int series, int standard) {
  // Series 56 and above are braced and index four lengths and drops, so they take standards 1 to
  // 4. The unbraced series take 1 to 6.
  const bool braced = series >= 56;
  static const double kLengths[] = {300, 450, 600, 750, 900, 1200};
  static const double kBracedLengths[] = {600, 900, 1200, 1500};
  static const double kDrops[] = {250, 500, 500, 750};
  const double length = braced ? kBracedLengths[standard - 1] : kLengths[standard - 1];
  // The 200x90x30 channel is not one of the two moduli tipLoad names, so it takes its 233 cm3.
  const std::string member = standard <= 2 ? "100x50x10 PFC" : standard <= 4 ? "150x75x18 PFC" : "200x90x30 PFC";
  const double depth = steelSection(member).depthMm;
  // The shell pad spreads the load into the vessel wall.
  const double padLength = std::ceil((depth * 2 + 100) / 10) * 10;
  const double padWidth = std::ceil((depth + 100) / 10) * 10;
  RowBuilder row(series, standard);
  row.set("L MAX", V::maximum("L", length))
      .set("MEMBER", V::text(member))
      .set("A", V::length(padLength))
      .set("B", V::length(padWidth))
      .set("T", V::length(10))
      .set("W", V::length(6))
      .set("SWL", V::mass(tipLoad(member, length) * (braced ? 2.5 : 1.0)));
  if (braced) {
    row.set("SECOND MEMBER", V::text(standard <= 2 ? "60x60x6 RSA" : "75x75x8 RSA"))
        .set("C", V::length(std::round(length * 0.7 / 10) * 10))
        .set("H MAX", V::maximum("H", kDrops[standard - 1]));
  }
  return row.take();
}

}  // namespace korvath::datagen
