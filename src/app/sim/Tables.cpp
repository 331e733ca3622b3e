/*
 * Turns a study's group figures into two texts: aligned tables for reading and CSV for
 * spreadsheets. Both take their columns from `headings` and `cells`, which must stay in step,
 * position by position, since the tables and the CSV match a value to its heading by index alone.
 * The tables go map by map in the study's order, each with a section of card lines below; the CSV
 * runs through the groups as they stand and adds the map in front and the card columns at the end.
 */
#include "app/sim/Tables.hpp"

#include "app/sim/StudyFile.hpp"
#include "app/sim/TextFormat.hpp"

#include <sstream>
#include <vector>

namespace app::sim {
namespace {

// One row's cells, in the columns' order; `names` are the headings.
std::vector<std::string> headings(const StudyStats& s) {
  // Fourteen fixed headings, matched by the fourteen fixed cells in `cells`; a column added to one
  // must be added to the other at the same place.
  std::vector<std::string> h{"gun", "skin",  "runs",  "failed", "days mean", "p10",          "p50",
                             "p90", "kills", "coins", "gems",   "xp",        "min to death", "alive at end"};
  // The boss columns vary with the study, so each group's bossShare needs one entry per boss day,
  // in the same order.
  for (const int d : s.bossDays) h.push_back("day " + std::to_string(d));
  return h;
}

std::vector<std::string> cells(const GroupStats& g, bool csv = false) {
  std::vector<std::string> c{gunName(g.gun),
                             std::to_string(g.skin),
                             std::to_string(g.runs),
                             std::to_string(g.failed),
                             fixed(g.daysMean, 2),
                             std::to_string(g.daysP10),
                             std::to_string(g.daysP50),
                             std::to_string(g.daysP90),
                             fixed(g.kills, 1),
                             fixed(g.coins, 1),
                             fixed(g.gems, 1),
                             fixed(g.xp, 1),
                             fixed(g.minutesToDeath, 2),
                             std::to_string(g.aliveAtEnd)};
  // The percent sign belongs to the text form only: a share of 0.25 gives "25%" in the table and
  // "0.250" in the CSV.
  for (const double share : g.bossShare) c.push_back(csv ? fixed(share, 3) : fixed(100.0 * share, 0) + "%");
  return c;
}

std::string cardsLine(const GroupStats& g) {
  if (g.topCards.empty()) return "no card to compare (each was taken in every run or in none)";
  std::string out;
  for (size_t i = 0; i < g.topCards.size(); ++i) {
    const CardEffect& c = g.topCards[i];
    out += (i ? "; " : "") + cardName(c.card) + " " + fixed(c.withDays, 2) + " days with, " + fixed(c.withoutDays, 2) +
           " without";
  }
  return out;
}

// Quotes a cell only when it holds a comma, a quote or a newline, and doubles the quotes inside:
// a"b becomes "a""b".
std::string csvCell(const std::string& s) {
  if (s.find_first_of(",\"\n") == std::string::npos) return s;
  std::string q = "\"";
  for (const char c : s) q += c == '"' ? std::string("\"\"") : std::string(1, c);
  return q + "\"";
}

} // namespace

std::string tableText(const Study& study, const StudyStats& stats) {
  std::ostringstream out;
  const std::vector<std::string> head = headings(stats);
  out << "Balance study: " << describe(study) << "\n";
  for (const int map : study.maps) {
    std::vector<std::vector<std::string>> rows;
    // Pointers into `stats`, which outlives them; kept beside the rows so that the card lines
    // follow in the same order.
    std::vector<const GroupStats*> groups;
    for (const GroupStats& g : stats.groups)
      if (g.map == map) {
        rows.push_back(cells(g));
        groups.push_back(&g);
      }
    // A map of the study without any group gets no heading and no empty table.
    if (rows.empty()) continue;
    // Widths are worked out per map, as the longest of the heading and its cells: "runs" over
    // "10000" makes the column 5 wide. The first column is padded on its right, the others on
    // their left so that numbers line up.
    std::vector<size_t> width(head.size());
    for (size_t i = 0; i < head.size(); ++i) {
      width[i] = head[i].size();
      for (const auto& r : rows) width[i] = std::max(width[i], r[i].size());
    }
    out << "\nMap " << map << " (Level" << map << ")\n";
    for (size_t i = 0; i < head.size(); ++i) out << (i ? "  " : "") << pad(head[i], width[i], i > 0);
    out << "\n";
    for (const auto& r : rows) {
      for (size_t i = 0; i < r.size(); ++i) out << (i ? "  " : "") << pad(r[i], width[i], i > 0);
      out << "\n";
    }
    out << "Cards that go with long runs (mean days reached with and without the card):\n";
    // "Pistols, skin 1" has 15 characters, so 7 spaces bring it to the 22 at which the card text
    // starts.
    for (const GroupStats* g : groups)
      out << "  " << pad(gunName(g->gun) + ", skin " + std::to_string(g->skin), 22, false) << cardsLine(*g) << "\n";
  }
  return out.str();
}

std::string tableCsv(const StudyStats& stats) {
  std::ostringstream out;
  std::vector<std::string> head = headings(stats);
  head.insert(head.begin(), "map");
  // Nine card columns, three for each of three cards; the loop over topCards below has to fill the
  // same nine.
  for (int i = 1; i <= 3; ++i) {
    const std::string n = "card " + std::to_string(i);
    for (const char* part : {"", " days with", " days without"}) head.push_back(n + part);
  }
  for (size_t i = 0; i < head.size(); ++i) out << (i ? "," : "") << csvCell(head[i]);
  out << "\n";
  for (const GroupStats& g : stats.groups) {
    std::vector<std::string> c = cells(g, true);
    c.insert(c.begin(), std::to_string(g.map));
    // Only a cell that is exactly "-" is emptied, so negative numbers keep their sign. This comes
    // before the card cells are added.
    for (std::string& s : c)
      if (s == "-") s.clear(); // no value (no run died): an empty cell
    for (size_t i = 0; i < 3; ++i) {
      if (i < g.topCards.size()) {
        c.push_back(cardName(g.topCards[i].card));
        c.push_back(fixed(g.topCards[i].withDays, 2));
        c.push_back(fixed(g.topCards[i].withoutDays, 2));
      } else {
        // Groups with fewer than three cards are filled up with empty cells, so that each row has
        // as many fields as the heading.
        c.insert(c.end(), {"", "", ""});
      }
    }
    for (size_t i = 0; i < c.size(); ++i) out << (i ? "," : "") << csvCell(c[i]);
    out << "\n";
  }
  return out.str();
}

} // namespace app::sim
