#include "reader/key_lines.h"

#include <array>
#include <set>
#include <utility>

#include "reader/conflict_check.h"
#include "reader/display_order.h"
#include "reader/key_notation.h"
#include "reader/key_text.h"
#include "reader/keyboard_area.h"
#include "reader/report.h"
#include "reader/setting_value.h"

namespace kwset {

namespace {

using keyboard::CommandEntry;
using keyboard::KeyCell;

constexpr std::string_view kNeverWritten =
    "the keys of this command are kept in the table but never written to KW.EXE";

struct KeyTexts {
  std::string primary;
  std::string secondary;
  bool extra = false;  // more than two texts outside kwinfo's columns
};

// The two key texts behind a name that ends at `name_end`. In kwinfo's
// layout each key has its column, which may hold blanks of its own (the
// space bar's byte); otherwise blanks separate the two.
KeyTexts SplitKeys(std::string_view text, std::size_t name_end) {
  const bool layout = text.size() > 1 && text[0] == ' ' && text[1] != ' ';
  const std::size_t primary_at = std::max(1 + kwinfo::kNameWidth, name_end + 1);
  const auto blanks = [&](std::size_t from, std::size_t to) {
    return text.substr(from, to - from).find_first_not_of(' ') == std::string_view::npos;
  };
  KeyTexts keys;
  if (layout && blanks(name_end, std::min(primary_at, text.size()))) {
    if (text.size() <= primary_at) return keys;
    const std::size_t column_end = primary_at + kwinfo::kKeyWidth;
    if (text.size() < column_end || text[column_end - 1] == ' ') {
      keys.primary = WithoutTrailingBlanks(text.substr(primary_at, kwinfo::kKeyWidth));
      if (text.size() > column_end) keys.secondary = std::string(text.substr(column_end));
    } else {
      // A primary wider than its column is followed by one blank.
      const std::size_t blank = text.find(' ', column_end);
      keys.primary = std::string(text.substr(primary_at, blank - primary_at));
      if (blank != std::string_view::npos) keys.secondary = std::string(text.substr(blank + 1));
    }
    return keys;
  }
  std::string_view rest = text.substr(name_end);
  std::vector<std::string> words;
  while (true) {
    rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
    if (rest.empty()) break;
    const std::size_t blank = std::min(rest.find(' '), rest.size());
    words.emplace_back(rest.substr(0, blank));
    rest.remove_prefix(blank);
  }
  if (words.size() > 2) keys.extra = true;
  if (words.size() > 0) keys.primary = words[0];
  if (words.size() > 1) keys.secondary = words[1];
  return keys;
}

bool IsLetter(std::uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Gives the cell the sequence of the text; false with the refusal. No text
// (a column left out) leaves the cell as it is; "(None)" empties it.
bool SetCell(KeyCell& cell, const std::string& text, std::string_view which,
             const Settings& settings, std::string& problem) {
  if (text.empty()) return true;
  // The text the cell shows stands for its own sequence, even one that
  // cannot be read back ("<?>").
  if (text == settings.AsWritten(kwinfo::KeyCellText(cell.sequence))) return true;
  keyboard::ParsedKeyText parsed;
  if (text.size() == kwinfo::kNoKey.size() && StartsWithAnyCase(text, kwinfo::kNoKey)) {
    parsed.keys = {};
  } else {
    std::string_view keys = text;
    const bool literal = StartsWithAnyCase(keys, kwinfo::kLiteralPrefix);
    if (literal) {
      keys.remove_prefix(kwinfo::kLiteralPrefix.size());
      if (keys.empty()) {
        problem = std::string(which) + " key " + text + ": no key after " +
                  std::string(kwinfo::kLiteralPrefix);
        return false;
      }
    } else if (const OtherNotation other = ReadOtherNotation(keys); other.found) {
      problem = "'" + text + "' is not a key text" +
                (other.spelling.empty() ? ", and the reader's keyboard has no such key"
                                        : "; write " + other.spelling);
      return false;
    }
    parsed = keyboard::ParseKeyText(keys);
    if (!parsed.problem.empty()) {
      problem = std::string(which) + " key " + text + ": " + parsed.problem;
      return false;
    }
    // Command mode takes no letter: a sequence that starts with one is
    // typed in literal mode, and must say so.
    if (!literal && IsLetter(parsed.keys[0])) {
      problem = "'" + text + "' starts with a letter, which the keyboard editor takes only in " +
                "literal mode; write " + std::string(kwinfo::kLiteralPrefix) + text +
                " if those keys are meant";
      return false;
    }
  }
  if (parsed.keys != cell.sequence) {
    cell.sequence = parsed.keys;
    cell.changed = true;
  }
  return true;
}

class KeyLines {
 public:
  explicit KeyLines(Settings& settings)
      : settings_(settings), offered_codes_(OfferedCodes()), offered_names_(Names()) {}

  void Offered(const Line& line) {
    const LabelMatch match = MatchLabel(line.text, offered_names_);
    if (match.index < 0) {
      settings_.Refuse(line, "no command of the keyboard installer has this name");
      return;
    }
    const std::uint8_t code = offered_codes_[static_cast<std::size_t>(match.index)];
    Apply(line, code, settings_.before.keys[code].name);
  }

  void Other(const Line& line) {
    const std::string_view text = line.text;
    const std::size_t start = text.find_first_not_of(' ');
    if (text.substr(start).starts_with(kwinfo::kDroppedPrefix.substr(1))) return;
    const std::size_t digits_end = text.find_first_not_of("0123456789", start);
    const std::string_view digits = text.substr(start, digits_end - start);
    if (digits.empty() || digits.size() > 3 || std::stoi(std::string(digits)) >= 255) {
      settings_.Refuse(line, "a line of this section starts with the command's code, 0 to 254");
      return;
    }
    const auto code = static_cast<std::uint8_t>(std::stoi(std::string(digits)));
    // The name after the code is kwinfo's; it may be left out.
    const std::string with_name = kwinfo::OtherKeyName(code, settings_.before.keys[code]);
    const std::array<std::string_view, 2> names = {with_name, digits};
    const LabelMatch match = MatchLabel(text, LabelIndex(names));
    if (match.index < 0) {
      settings_.Refuse(line, "a command's code is followed by a blank");
      return;
    }
    Apply(line, code, match.index == 0 ? std::string_view(with_name) : digits);
  }

  void Check(const Line& heading) {
    if (!KeysChanged(settings_)) return;
    keyboard::CommandTable& table = settings_.after.keys;
    if (!keyboard::FindConflicts(table)) ReportConflicts();
    const std::string problem = keyboard::ListFitProblem(table, settings_.before.keyboard_area.len);
    if (!problem.empty()) settings_.Refuse(heading, problem);
  }

 private:
  void Apply(const Line& line, std::uint8_t code, std::string_view name) {
    CommandEntry& entry = settings_.after.keys[code];
    const std::string label =
        code > keyboard::kLastWrittenCode || entry.name.empty()
            ? std::to_string(code) + (entry.name.empty() ? "" : " " + entry.name)
            : entry.name;
    const std::size_t name_end = line.text.find_first_not_of(' ') + name.size();
    const KeyTexts texts = SplitKeys(line.text, name_end);
    if (given_[code] != nullptr) {
      // The same keys again say nothing new.
      const KeyTexts& first = given_texts_[code];
      if (texts.primary == first.primary && texts.secondary == first.secondary && !texts.extra &&
          !first.extra) {
        return;
      }
      settings_.Refuse(
          line, label + ": given twice, first on line " + std::to_string(given_[code]->number));
      return;
    }
    given_[code] = &line;
    given_texts_[code] = texts;
    if (texts.extra) {
      settings_.Refuse(line, label +
                                 ": more than a primary and a secondary key (outside kwinfo's "
                                 "columns, blanks separate the keys)");
      return;
    }
    CommandEntry wanted = entry;
    std::string problem;
    if (!SetCell(wanted.primary, texts.primary, "primary", settings_, problem) ||
        !SetCell(wanted.secondary, texts.secondary, "secondary", settings_, problem)) {
      settings_.Refuse(line, label + ": " + problem);
      return;
    }
    // The reader takes a command's first key as its primary one.
    if (wanted != entry && wanted.primary.sequence.empty() && !wanted.secondary.sequence.empty()) {
      const std::string secondary = kwinfo::KeyCellText(wanted.secondary.sequence);
      settings_.Refuse(line, label + ": a secondary key " + secondary +
                                 " and no primary key; the reader would take " + secondary +
                                 " as the primary, so give it as the primary key");
      return;
    }
    if (code > keyboard::kLastWrittenCode && wanted != entry) {
      settings_.Refuse(line, label + ": " + std::string(kNeverWritten));
      return;
    }
    entry = wanted;
  }

  std::string CellName(std::uint8_t code, const KeyCell& cell) const {
    const CommandEntry& entry = settings_.after.keys[code];
    std::string text = &cell == &entry.primary ? "the primary key of " : "the secondary key of ";
    text += "\"" + (entry.name.empty() ? std::to_string(code) : entry.name) + "\"";
    if (given_[code] != nullptr) text += " (line " + std::to_string(given_[code]->number) + ")";
    return text;
  }

  // The check marks cells; each colliding pair is told once, on the line of
  // the first changed command in code order.
  void ReportConflicts() {
    const keyboard::CommandTable& table = settings_.after.keys;
    std::set<std::pair<const KeyCell*, const KeyCell*>> told;
    for (int i = 0; i <= keyboard::kLastWrittenCode; ++i) {
      const auto code = static_cast<std::uint8_t>(i);
      const CommandEntry& command = table[code];
      if (given_[code] == nullptr) continue;
      for (const KeyCell* mine : {&command.primary, &command.secondary}) {
        if (!mine->conflict) continue;
        for (int j = 0; j <= keyboard::kLastWrittenCode; ++j) {
          if (j == i) continue;
          const auto other_code = static_cast<std::uint8_t>(j);
          const CommandEntry& other = table[other_code];
          // Collisions between two keys that were both left alone are not
          // this run's to tell, as in the editor.
          const auto changed = [](const CommandEntry& e) {
            return e.primary.changed || e.secondary.changed;
          };
          if (!changed(command) && !changed(other)) continue;
          for (const KeyCell* theirs : {&other.primary, &other.secondary}) {
            if (!keyboard::SequencesCollide(mine->sequence, theirs->sequence)) continue;
            if (!told.insert({std::min(mine, theirs), std::max(mine, theirs)}).second) continue;
            settings_.Refuse(
                *given_[code],
                command.name + ": " + (mine == &command.primary ? "primary" : "secondary") +
                    " key " + keyboard::KeyText(mine->sequence) + " collides with " +
                    keyboard::KeyText(theirs->sequence) + ", " + CellName(other_code, *theirs));
          }
        }
      }
    }
  }

  static std::vector<std::uint8_t> OfferedCodes() {
    std::vector<std::uint8_t> codes;
    for (std::uint8_t code : keyboard::kDisplayOrder) {
      if (code != keyboard::kSeparatorRow) codes.push_back(code);
    }
    return codes;
  }

  LabelIndex Names() const {
    std::vector<std::string_view> names;
    for (std::uint8_t code : offered_codes_) names.push_back(settings_.before.keys[code].name);
    return LabelIndex(names);
  }

  Settings& settings_;
  // The commands of the keyboard installer's list, and their names.
  std::vector<std::uint8_t> offered_codes_;
  LabelIndex offered_names_;
  std::array<const Line*, keyboard::kCommandCount> given_{};
  std::array<KeyTexts, keyboard::kCommandCount> given_texts_{};
};

}  // namespace

bool KeysChanged(const Settings& settings) {
  for (const CommandEntry& entry : settings.after.keys) {
    if (entry.primary.changed || entry.secondary.changed) return true;
  }
  return false;
}

void ApplyKeyLines(const std::vector<Line>& offered, const std::vector<Line>& others,
                   const Line& heading, Settings& settings) {
  KeyLines keys(settings);
  for (const Line& line : offered) keys.Offered(line);
  for (const Line& line : others) keys.Other(line);
  keys.Check(heading);
}

}  // namespace kwset
