/*
 * Takes a settings file's text from raw lines to changes in the settings. The text is split into
 * sections, Sort gathers their lines by kind, and each kind goes to its own apply function in a
 * fixed order, whatever the order in the file. Refusals pile up in the settings' problems pass by
 * pass, so they need not be in line order.
 */
#include "reader/settings_apply.h"

#include <vector>

#include "reader/colour_lines.h"
#include "reader/editor_lines.h"
#include "reader/key_lines.h"
#include "reader/option_lines.h"
#include "reader/report.h"
#include "reader/settings_text.h"

namespace kwset {

namespace {

// The lines of each section kind, in the order they are applied: options
// first, since a new KWEXTED.CFG starts from them.
struct SectionLines {
  std::vector<Line> options, monochrome, colour, keys, other_keys, editor;
  // Points at the first heading of its kind, null when the file has none. That tells a section
  // without lines from one that is absent.
  const Line* keys_heading = nullptr;
  const Line* editor_heading = nullptr;
};

SectionLines Sort(const std::vector<Section>& sections, Settings& settings) {
  SectionLines sorted;
  for (const Section& section : sections) {
    const std::string_view heading = section.heading.text;
    std::vector<Line>* lines = nullptr;
    if (heading == kwinfo::kOptionsHeading) lines = &sorted.options;
    if (heading == kwinfo::kMonochromeHeading) lines = &sorted.monochrome;
    if (heading == kwinfo::kColourHeading) lines = &sorted.colour;
    if (heading == kwinfo::kKeysHeading) lines = &sorted.keys;
    if (heading == kwinfo::kOtherKeysHeading) lines = &sorted.other_keys;
    if (heading == kwinfo::kEditorHeading) lines = &sorted.editor;
    if (lines == nullptr) {
      // The refusal of the heading stands for the whole section; its lines are dropped without
      // refusals of their own.
      settings.Refuse(section.heading, "no section has this heading");
      continue;
    }
    if ((lines == &sorted.keys || lines == &sorted.other_keys) && !sorted.keys_heading) {
      sorted.keys_heading = &section.heading;
    }
    if (lines == &sorted.editor && !sorted.editor_heading) sorted.editor_heading = &section.heading;
    // Sections with the same heading are joined in file order, so a repeated setting is still seen
    // as one given twice.
    lines->insert(lines->end(), section.lines.begin(), section.lines.end());
  }
  return sorted;
}

}  // namespace

void ApplySettingsText(std::string_view text, Settings& settings) {
  // The sorted lines point at the sections' headings: they stay here.
  const std::vector<Section> sections = SplitSections(text, *settings.codec, settings.problems);
  const SectionLines sorted = Sort(sections, settings);
  ApplyOptionLines(sorted.options, settings);
  ApplyColourLines(sorted.monochrome, false, settings);
  ApplyColourLines(sorted.colour, true, settings);
  if (sorted.keys_heading) {
    ApplyKeyLines(sorted.keys, sorted.other_keys, *sorted.keys_heading, settings);
  }
  if (sorted.editor_heading) ApplyEditorLines(sorted.editor, *sorted.editor_heading, settings);
}

const dos::LocaleText& FileCharset(const dos::DecodedText& decoded, const dos::LocaleText& text) {
  // The result is a reference either to the caller's `text`, which must outlive its use, or to a
  // static built once and kept until the program ends.
  if (decoded.charset == text.charset()) return text;
  static const dos::LocaleText utf8 = dos::LocaleText::ForCharset("UTF-8");
  return utf8;
}

}  // namespace kwset
